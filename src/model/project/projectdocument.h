#pragma once

#include "model/project/project.h"
#include "model/project/soundpreview.h"

#include <QObject>

// The open project, its file, its changed flag and the preview of its
// sounds. Whoever changes the project says what changed through one of the
// announce calls; the windows that show the project are handed the document
// and listen to its signals. The shell owns the one document of the editor.
class ProjectDocument : public QObject
{
    Q_OBJECT
public:
    explicit ProjectDocument(QObject* parent = nullptr);

    // The open project; nullptr while none is open.
    const ProjectPtr& project() const { return project_; }
    bool isOpen() const { return project_ != nullptr; }
    // Replaces the open project (nullptr closes it) and clears the changed flag.
    void setProject(ProjectPtr project);

    // The project's file; null while the project is untitled or none is open.
    FolderItem file() const;
    void setFile(const FolderItem& file);

    bool changed() const { return changed_; }
    void setChanged(bool changed);

    // The preview of the project's sounds; a project replaced stops it.
    SoundPreview& soundPreview() { return soundPreview_; }

    void announceCards();
    void announceButtons(int32_t card);
    void announceClickAreas(int32_t card);
    void announceMedia();
    void announceGlobalScripts();
    void announceGameMenu();
    void announceSettings();

signals:
    // Another project (or none) is open.
    void projectReplaced();
    void fileChanged();
    void changedFlagChanged(bool changed);
    // Cards were added, removed or moved.
    void cardsChanged();
    void buttonsChanged(int32_t card);
    void clickAreasChanged(int32_t card);
    // The project's sounds or sprites.
    void mediaChanged();
    // The global scripts or the user methods.
    void globalScriptsChanged();
    void gameMenuChanged();
    void settingsChanged();

private:
    ProjectPtr project_;
    bool changed_ = false;
    SoundPreview soundPreview_;
};
