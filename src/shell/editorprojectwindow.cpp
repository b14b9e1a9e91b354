#include "shell/editorprojectwindow.h"

#include "editor/information.h"
#include "editor/toolbarwin.h"
#include "media/mediamanager.h"

void EditorProjectWindow::showMediaLibrary()
{
    ToolbarWin::instance()->show();
    Information::instance()->show();
    MediaManager::instance()->show();
}
