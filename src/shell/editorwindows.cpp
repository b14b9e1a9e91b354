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
#include "scripteditor/scripteditor.h"
#include "shell/editorprojectwindow.h"
#include "shell/scriptcompiler.h"

namespace {
EditorWindows* installed = nullptr;
}

EditorWindows::~EditorWindows() = default;

void EditorWindows::ShowNewGameModal() { NewGame::ShowModal(&EditorProjectWindow::prepare); }
void EditorWindows::ShowNewGame() { NewGame::Show(&EditorProjectWindow::prepare); }

void EditorWindows::CloseNewGame()
{
    if (NewGame* dialog = Window::existing<NewGame>())
        dialog->close();
}

void EditorWindows::ShowCompileSetup()
{
    MainWin* editor = MainWin::existing();
    if (!editor)
        return;
    const ProjectPtr project = editor->project();
    CompileSetup::Show(project, std::make_shared<CompiledTables>(ScriptCompiler::current().tables()), [project] {
        MainWin* open = MainWin::existing();
        if (open && open->project() == project)
            open->SetAltered(true);
    });
}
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
void EditorWindows::ImportSprite(const FolderItem& file) { MediaManager::instance()->ImportSprite(file); }
void EditorWindows::MediaDefaultPos() { MediaManager::instance()->DefaultPos(); }
void EditorWindows::RefreshToolbar()
{
    if (MainWin* editor = MainWin::existing(); editor && editor->palettes().tools())
        editor->palettes().tools()->update();
}
void EditorWindows::ToolbarDefaultPos()
{
    if (MainWin* editor = MainWin::existing())
        editor->palettes().showTools().DefaultPos();
}
void EditorWindows::InformationDefaultPos()
{
    if (MainWin* editor = MainWin::existing())
        editor->palettes().showInformation().DefaultPos();
}
void EditorWindows::PropertiesDefaultPos()
{
    if (MainWin* editor = MainWin::existing())
        editor->palettes().showProperties().DefaultPos();
}

EditorWindows& EditorWindows::current()
{
    static EditorWindows standIn;
    return installed ? *installed : standIn;
}

void EditorWindows::install(EditorWindows* windows)
{
    installed = windows;
}
