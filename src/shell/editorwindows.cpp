#include "shell/editorwindows.h"

#include "editor/newgame.h"
#include "scripteditor/globalscripteditor.h"
#include "scripteditor/reference.h"
#include "scripteditor/scripteditor.h"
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
void EditorWindows::ShowCardScripts(qint32 card) { ScriptEditor::ScriptWindow(card); }
void EditorWindows::ShowGlobalScriptEditor()
{
    GlobalScriptEditor* editor = GlobalScriptEditor::instance();
    editor->SetupListbox();
    editor->show();
    editor->raise();
    editor->activateWindow();
}
void EditorWindows::RefreshGlobalScriptEditor()
{
    if (GlobalScriptEditor* editor = Window::existing<GlobalScriptEditor>())
        editor->SetupListbox();
}
void EditorWindows::ImportSprite(const FolderItem&) { MissingWindow::report(QStringLiteral("media library")); }

EditorWindows& EditorWindows::current()
{
    static EditorWindows standIn;
    return installed ? *installed : standIn;
}

void EditorWindows::install(EditorWindows* windows)
{
    installed = windows;
}
