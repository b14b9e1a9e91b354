/*
 * Checks for room in the project before loading the file, then passes the loaded method on and
 * reports each outcome in a dialog.
 */
#include "scripteditor/methodimport.h"

#include "framework/dialogs/dialogtools.h"
#include "model/files/methodfile.h"
#include "model/project/project.h"
#include "model/project/projectmethods.h"

void MethodImport::Import(Project& project, const FolderItem& file, const std::function<void(int number)>& added)
{
    if (ProjectMethods::Full(project)) {
        DialogTools::Fatal(ProjectMethods::LimitMessage());
        return;
    }
    const Result<QVMethodPtr> loaded = MethodFile::Load(file);
    if (!loaded) {
        DialogTools::CautionVerbose(loaded.problem().message, loaded.problem().explanation);
        return;
    }
    const QStringList notes = ProjectMethods::Import(project, *loaded);
    // The import appended the method, so the new count is also its number.
    added(int(project.Methods.count()));
    if (!notes.isEmpty())
        DialogTools::Note(notes.join(QLatin1Char('\n')));
}
