#pragma once

#include "framework/windows/windowslot.h"
#include "model/project/project.h"
#include "scripteditor/cardscriptwindows.h"

#include <QRect>
#include <QtGlobal>
#include <functional>

class CompiledTables;
class CompileSetup;
struct EditorPreferences;
class FolderItem;
class GlobalScriptEditor;
class MediaManager;
class NewGame;
class ProjectCommands;
class ProjectDocument;
class Reference;
class ScriptEditor;
class ScriptLocation;

// The windows of other subsystems that the shell opens, shows or moves: the
// palettes, the script editors and reference, the media library, the
// new-project, build and game-settings dialogs. Not a seam: the shell sits
// above those libraries and calls their windows directly; the application
// object owns one, and tests hand it a fake. It keeps the windows it opens
// one of, and reaches the card editor window through the project commands.
class EditorWindows {
public:
    virtual ~EditorWindows();

    // The new-project dialog: shown modally (returns once it has closed),
    // shown without waiting, closed. prepare gets the dialog before it shows.
    virtual void ShowNewGameModal();
    virtual void ShowNewGame();
    virtual void CloseNewGame();
    // The commands of the document whose windows these are, the preferences
    // whose parts they are handed, and how the reference saves the
    // preferences; given by the application object before any window opens.
    void attach(ProjectCommands& commands, EditorPreferences& preferences, std::function<void()> savePreferences);
    // The frame of the open card editor window's inspector; empty while none
    // is open. The media palette places itself below it.
    QRect InspectorFrame() const;
    // The media palette: the open one or nullptr; the open one, or a new one
    // made, opened and shown.
    MediaManager* media() const;
    MediaManager& openMedia();
    // The build dialog of the document's project, compiled into the tables.
    virtual void ShowCompileSetup(const CompiledTables& tables);
    // The scripting reference window.
    virtual void ShowReference();
    // The script editor of that card of the open project.
    virtual void ShowCardScripts(qint32 card);
    // The script editor of the card that holds the script, at its row with
    // the field focused.
    virtual void ShowCardScript(const ScriptLocation& location);
    // A compile error in a card's script: the card editor window shows the
    // card (an invalid card is reported there, and the script is looked for
    // on the card shown) with its card, button or click area in the
    // inspector, then the script opens at its row with the line (from 1)
    // marked and the message under it. No line, or an object the card no
    // longer has: the message alone.
    void ShowCardScriptError(const ScriptLocation& location, int32_t line, const QString& message);
    // Refills the global script editor's list and shows it.
    virtual void ShowGlobalScriptEditor();
    // The global script editor: the open one, or a new one made and opened.
    GlobalScriptEditor& openGlobalScriptEditor();
    // Refills the global script editor's list when it is open.
    virtual void RefreshGlobalScriptEditor();
    // Adds a sprite file to the open project through the media library.
    virtual void ImportSprite(const FolderItem& file);
    // Redraws the tool palette completely.
    virtual void RefreshToolbar();
    // Hands the card editor window just made what it finds through the
    // shell (the media palette and the card script windows) and shows its
    // tool and picture information palettes.
    void ShowCardPalettes();
    // The game settings window of the card editor window's project.
    void ShowGameSetup();
    // The card editor window to its default place.
    void CardWindowDefaultPos();
    // Each palette to its default place (fetching it creates it).
    virtual void ToolbarDefaultPos();
    virtual void InformationDefaultPos();
    virtual void PropertiesDefaultPos();
    virtual void MediaDefaultPos();

    // What the new-project dialog is given before it shows.
    void setNewGamePreparation(std::function<void(NewGame&)> prepare) { prepareNewGame_ = std::move(prepare); }

private:
    NewGame& openNewGame();
    // The card script at its row with the line selected and the message
    // under it; none for a script the open project lacks.
    ScriptEditor* ShowBadCardScript(const ScriptLocation& location, int32_t line, const QString& message);

    std::function<void(NewGame&)> prepareNewGame_;
    ProjectCommands* commands_ = nullptr;
    ProjectDocument* document_ = nullptr;
    EditorPreferences* preferences_ = nullptr;
    std::function<void()> savePreferences_;
    WindowSlot<NewGame> newGame_;
    WindowSlot<CompileSetup> compileSetup_;
    WindowSlot<Reference> reference_;
    WindowSlot<GlobalScriptEditor> globalScripts_;
    WindowSlot<MediaManager> media_;
    CardScriptWindows cardScripts_;
};
