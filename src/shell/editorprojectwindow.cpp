#include "shell/editorprojectwindow.h"

#include "editor/information.h"
#include "editor/toolbarwin.h"
#include "media/mediamanager.h"

void EditorProjectWindow::openProject(ProjectPtr project)
{
    ToolbarWin::instance()->show();
    Information::instance()->show();
    MainWinProjectWindow::openProject(std::move(project));
}

void EditorProjectWindow::showMediaLibrary()
{
    MediaManager::instance()->show();
}
