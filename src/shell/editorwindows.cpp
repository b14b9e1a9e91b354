#include "shell/editorwindows.h"

#include "build/compilesetup.h"
#include "editor/mainwin.h"
#include "editor/newgame.h"
#include "editor/propertieseditor.h"
#include "scripteditor/reference.h"
#include "shell/missingwindow.h"
#include "shell/scriptcompiler.h"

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
void EditorWindows::ShowCardScripts(qint32) { MissingWindow::report(QStringLiteral("card script editor")); }
void EditorWindows::ShowGlobalScriptEditor() { MissingWindow::report(QStringLiteral("global script editor")); }
void EditorWindows::ImportSprite(const FolderItem&) { MissingWindow::report(QStringLiteral("media library")); }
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
