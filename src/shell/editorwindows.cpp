#include "shell/editorwindows.h"

#include "build/compilesetup.h"
#include "editor/information.h"
#include "editor/mainwin.h"
#include "editor/newgame.h"
#include "editor/propertieseditor.h"
#include "editor/toolbarwin.h"
#include "media/mediamanager.h"
#include "scripteditor/globalscripteditor.h"
#include "scripteditor/reference.h"
#include "scripteditor/referencetexts.h"
#include "scripteditor/scripteditor.h"
#include "shell/app.h"
#include "shell/scriptcompiler.h"

namespace {
EditorWindows* installed = nullptr;

void showReference()
{
    EditorWindows::current().ShowReference();
}
}

EditorWindows::~EditorWindows() = default;

void EditorWindows::ShowNewGameModal() { NewGame::ShowModal(); }
void EditorWindows::ShowNewGame() { NewGame::Show(); }

void EditorWindows::CloseNewGame()
{
    if (NewGame* dialog = Window::existing<NewGame>())
        dialog->close();
}

void EditorWindows::ShowCompileSetup()
{
    if (!MainWin::existing())
        return;
    CompileSetup::Show(App::document(), std::make_shared<CompiledTables>(ScriptCompiler::current().tables()));
}
void EditorWindows::ShowReference()
{
    Reference::ShowReference(ReferenceTexts::shipped(), [] { App::instance().SavePreferences(); });
}
void EditorWindows::ShowCardScripts(qint32 card) { ScriptEditor::ScriptWindow(App::document(), card, showReference); }
void EditorWindows::ShowGlobalScriptEditor()
{
    GlobalScriptEditor* editor = GlobalScriptEditor::open(App::document(), showReference);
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
void EditorWindows::ImportSprite(const FolderItem& file) { MediaManager::open(App::document())->ImportSprite(file); }
void EditorWindows::MediaDefaultPos() { MediaManager::open(App::document())->DefaultPos(); }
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
