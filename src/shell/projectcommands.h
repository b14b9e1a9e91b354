#pragma once

#include "framework/windows/windowslot.h"
#include "model/project/project.h"

#include <QObject>
#include <functional>

class CardDocument;
class FolderItem;
class MainWin;
class NewGame;
class ProjectDocument;
struct EditorSettings;

// Opening and saving the editor's one project document: reads and writes
// through the model's reader, checks and writer, which only report, and
// shows what they found to the author. Makes the card editor window that
// shows the document, also for a new project, and keeps it while it is open;
// the rest of the shell reaches it here.
class ProjectCommands : public QObject {
    Q_OBJECT
public:
    // The settings are the editor's, handed to the card editor window it makes.
    ProjectCommands(ProjectDocument& document, EditorSettings& settings, QObject* parent = nullptr);

    ProjectDocument& document() const { return document_; }

    // The open card editor window, or nullptr.
    MainWin* window() const;
    // The open card editor window, made and shown when none is open.
    MainWin* shownWindow();
    // True from the card editor window's opening until it closes up.
    static bool windowOpen();
    // What the open card editor window works on, or nullptr.
    CardDocument* cardDocument() const;
    // What the card editor window works on, the window shown (made when none
    // is open).
    CardDocument& showWindow();
    // Closes the open card editor window as the author does: it may ask about
    // saving and stay open.
    void closeWindow();

    // Brings up the palettes a project shows with: before its first card (the
    // tool and picture information palettes) and after it (the media palette).
    void setPaletteShowers(std::function<void()> beforeCard, std::function<void()> afterCard);

    // Reads the project file and, only when it reads completely, replaces the
    // open project with it and shows it at card 1. A refused or damaged file
    // leaves the open project as it was. True when the project was opened.
    bool open(const FolderItem& file);
    // Saves the open project to its file, asking for one when it has none.
    // Nothing is written unless the whole project can be; the previous file
    // survives a failed write. True when the file was written with all it
    // shows: a card text too long to be stored is written as the card held
    // it, the project staying changed, and the answer is false.
    bool save();
    // Save As: the file asked for; the former file stays the project's when
    // none is chosen or the save fails.
    bool saveAs();
    // Closes the card editor window without asking about saving.
    void closeWithoutAsking();
    // Closes the card editor window without asking and makes a fresh, hidden
    // one for the document.
    MainWin* replaceWindow();
    // Replaces the card editor window by a fresh one for the project the
    // new-project dialog makes, and shows it there.
    void watch(NewGame& dialog);

private:
    MainWin* makeWindow();
    // Shows the document in the window and lets it save through these commands.
    void adopt(MainWin& window);
    // The new-project dialog's steps.
    void startNewProject(Project& project);
    void showNewProject(const ProjectPtr& project);
    void bringNewProjectForward();

    ProjectDocument& document_;
    EditorSettings& settings_;
    WindowSlot<MainWin> window_;
    std::function<void()> beforeCard_;
    std::function<void()> afterCard_;
};
