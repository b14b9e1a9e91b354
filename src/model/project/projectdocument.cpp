/*
 * Swaps and describes the open project and turns each change into a signal. Replacing the project
 * resets the state around it, while the announce calls only pass word on and leave the changed
 * flag as it is.
 */
#include "model/project/projectdocument.h"

ProjectDocument::ProjectDocument(QObject* parent)
    : QObject(parent)
{
}

void ProjectDocument::setProject(ProjectPtr project)
{
    soundPreview_.Stop();
    project_ = std::move(project);
    // Written directly, since setChanged would emit nothing when the flag is already false.
    // Listeners thus hear of the new project first and then receive a clear flag.
    changed_ = false;
    emit projectReplaced();
    emit changedFlagChanged(false);
}

FolderItem ProjectDocument::file() const
{
    return project_ ? project_->MyDocument : FolderItem();
}

void ProjectDocument::setFile(const FolderItem& file)
{
    if (!project_)
        return;
    project_->MyDocument = file;
    emit fileChanged();
}

void ProjectDocument::setChanged(bool changed)
{
    if (changed_ == changed)
        return;
    changed_ = changed;
    emit changedFlagChanged(changed);
}

void ProjectDocument::announceCards() { emit cardsChanged(); }
void ProjectDocument::announceButtons(int32_t card) { emit buttonsChanged(card); }
void ProjectDocument::announceClickAreas(int32_t card) { emit clickAreasChanged(card); }
void ProjectDocument::announceMedia() { emit mediaChanged(); }
void ProjectDocument::announceGlobalScripts() { emit globalScriptsChanged(); }
void ProjectDocument::announceGameMenu() { emit gameMenuChanged(); }
void ProjectDocument::announceSettings() { emit settingsChanged(); }
