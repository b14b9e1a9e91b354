#include "shell/editorwindows.h"

#include "gamebuild/compilesetup.h"
#include "script/compiledtables.h"
#include "editor/palettes/information.h"
#include "editor/card/mainwin.h"
#include "editor/projectdialogs/newgame.h"
#include "editor/inspector/propertieseditor.h"
#include "editor/palettes/toolbarwin.h"
#include "media/mediamanager.h"
#include "scripteditor/globalscripteditor.h"
#include "scripteditor/reference.h"
#include "scripteditor/referencetexts.h"
#include "scripteditor/scripteditor.h"
#include "shell/editorpreferences.h"

EditorWindows::~EditorWindows() = default;

void EditorWindows::ShowNewGameModal() { NewGame::ShowModal(preferences_->editor, prepareNewGame_); }
void EditorWindows::ShowNewGame() { NewGame::Show(preferences_->editor, prepareNewGame_); }

void EditorWindows::CloseNewGame()
{
    if (NewGame* dialog = Window::existing<NewGame>())
        dialog->close();
}

void EditorWindows::attach(ProjectDocument& document, EditorPreferences& preferences,
                           std::function<void()> savePreferences)
{
    document_ = &document;
    preferences_ = &preferences;
    savePreferences_ = std::move(savePreferences);
}

void EditorWindows::ShowCompileSetup(const CompiledTables& tables)
{
    CompileSetup::Show(*document_, std::make_shared<CompiledTables>(tables));
}
void EditorWindows::ShowReference()
{
    Reference::ShowReference(ReferenceTexts::shipped(), preferences_->scriptEditor, savePreferences_);
}
void EditorWindows::ShowCardScripts(qint32 card)
{
    ScriptEditor::ScriptWindow(*document_, preferences_->scriptEditor, card, [this] { ShowReference(); });
}
void EditorWindows::ShowGlobalScriptEditor()
{
    GlobalScriptEditor* editor = GlobalScriptEditor::open(*document_, preferences_->scriptEditor, [this] { ShowReference(); });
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
void EditorWindows::ImportSprite(const FolderItem& file)
{
    MediaManager::open(*document_, preferences_->editor)->ImportSprite(file);
}
void EditorWindows::MediaDefaultPos() { MediaManager::open(*document_, preferences_->editor)->DefaultPos(); }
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
