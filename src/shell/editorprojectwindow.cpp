#include "shell/editorprojectwindow.h"

#include "media/mediamanager.h"

void EditorProjectWindow::showMediaLibrary()
{
    MediaManager::instance()->show();
}
