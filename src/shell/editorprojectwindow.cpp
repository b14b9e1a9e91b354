#include "shell/editorprojectwindow.h"

#include "editor/information.h"
#include "editor/mainwin.h"
#include "editor/toolbarwin.h"
#include "media/mediamanager.h"
#include "scripteditor/scriptarea.h"
#include "scripteditor/scripteditor.h"
#include "shell/editorwindows.h"

#include <QListWidget>

namespace {
CardScriptWindow scriptWindow(ScriptEditor* window)
{
    if (!window)
        return {};
    return {window, window->ListBox1, window->ScriptField};
}
}

void EditorProjectWindow::prepare(MainWin& editor)
{
    editor.palettes().setMedia([] { return Window::existing<MediaManager>(); });
    editor.setCardScripts({[](int32_t card) { return scriptWindow(ScriptEditor::existing(card)); },
                           [](int32_t card) {
                               EditorWindows::current().ShowCardScripts(card);
                               return scriptWindow(ScriptEditor::existing(card));
                           }});
}

void EditorProjectWindow::openProject(ProjectPtr project)
{
    MainWin* editor = Window::instance<MainWin>();
    prepare(*editor);
    editor->palettes().showTools();
    editor->palettes().showInformation();
    MainWinProjectWindow::openProject(std::move(project));
}

void EditorProjectWindow::showMediaLibrary()
{
    MediaManager::instance()->show();
}
