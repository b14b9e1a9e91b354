#include "shell/editorwindows.h"

#include "editor/information.h"
#include "editor/newgame.h"
#include "editor/toolbarwin.h"
#include "editor/propertieseditor.h"
#include "scripteditor/reference.h"
#include "shell/missingwindow.h"

namespace {
EditorWindows* installed = nullptr;
}

EditorWindows::~EditorWindows() = default;

void EditorWindows::ShowNewGameModal() { NewGame::ShowModal(); }
void EditorWindows::ShowNewGame() { NewGame::Show(); }

void EditorWindows::CloseNewGame()
{
    if (NewGame* dialog = Window::existing<NewGame>())
        dialog->close();
}

void EditorWindows::ShowCompileSetup() { MissingWindow::report(QStringLiteral("build dialog")); }
void EditorWindows::ShowReference() { Reference::ShowReference(); }
void EditorWindows::ShowCardScripts(qint32) { MissingWindow::report(QStringLiteral("card script editor")); }
void EditorWindows::ShowGlobalScriptEditor() { MissingWindow::report(QStringLiteral("global script editor")); }
void EditorWindows::ImportSprite(const FolderItem&) { MissingWindow::report(QStringLiteral("media library")); }
void EditorWindows::RefreshToolbar()
{
    if (ToolbarWin* tools = ToolbarWin::existing())
        tools->update();
}
void EditorWindows::ToolbarDefaultPos() { ToolbarWin::instance()->DefaultPos(); }
void EditorWindows::InformationDefaultPos() { Information::instance()->DefaultPos(); }
void EditorWindows::PropertiesDefaultPos() { PropertiesEditor::instance()->DefaultPos(); }

EditorWindows& EditorWindows::current()
{
    static EditorWindows standIn;
    return installed ? *installed : standIn;
}

void EditorWindows::install(EditorWindows* windows)
{
    installed = windows;
}
