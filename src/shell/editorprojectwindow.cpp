/*
 * Brings up the two palettes, opens the project through the base class and then makes the
 * application's document hold the project the card editor window shows. Both methods run that last
 * step, which does nothing when the two already agree.
 */
#include "shell/editorprojectwindow.h"

#include "editor/information.h"
#include "editor/mainwin.h"
#include "editor/toolbarwin.h"
#include "media/mediamanager.h"
#include "model/projectdocument.h"
#include "shell/app.h"

namespace {
// The document holds the project that the card editor window shows, and
// closes it with the window.
void followTheProjectWindow()
{
    MainWin* window = MainWin::existing();
    ProjectDocument& document = App::document();
    if (!window || document.project() == window->project())
        return;
    document.setProject(window->project());
    // Lets go only of the project seen here; one set since then stays.
    QObject::connect(window, &QObject::destroyed, &document, [&document, shown = window->project().get()] {
        if (document.project().get() == shown)
            document.setProject(nullptr);
    });
}
}

void EditorProjectWindow::openProject(ProjectPtr project)
{
    ToolbarWin::instance()->show();
    Information::instance()->show();
    MainWinProjectWindow::openProject(std::move(project));
    followTheProjectWindow();
}

void EditorProjectWindow::showMediaLibrary()
{
    // Comes first because the media palette opens on the document.
    followTheProjectWindow();
    MediaManager::open(App::document())->show();
}
