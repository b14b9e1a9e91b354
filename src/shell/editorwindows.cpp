#include "shell/editorwindows.h"

#include "gamebuild/compilesetup.h"
#include "script/compiledtables.h"
#include "editor/card/mainwin.h"
#include "editor/projectdialogs/newgame.h"
#include "editor/inspector/propertieseditor.h"
#include "editor/palettes/information.h"
#include "editor/palettes/toolbarwin.h"
#include "framework/cursorservices.h"
#include "framework/modalloop.h"
#include "media/mediamanager.h"
#include "scripteditor/globalscripteditor.h"
#include "scripteditor/reference.h"
#include "scripteditor/referencetexts.h"
#include "scripteditor/scripteditor.h"
#include "shell/editorpreferences.h"
#include "shell/projectcommands.h"

EditorWindows::~EditorWindows() = default;

NewGame& EditorWindows::openNewGame()
{
    NewGame* dialog = newGame_.open(preferences_->editor);
    if (prepareNewGame_)
        prepareNewGame_(*dialog);
    return *dialog;
}

void EditorWindows::ShowNewGameModal()
{
    CursorServices::ModalScope noWaitCursor;
    ModalLoop::run(&openNewGame());
}

void EditorWindows::ShowNewGame()
{
    NewGame& dialog = openNewGame();
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

void EditorWindows::CloseNewGame()
{
    if (NewGame* dialog = newGame_.get())
        dialog->close();
}

void EditorWindows::attach(ProjectCommands& commands, EditorPreferences& preferences,
                           std::function<void()> savePreferences)
{
    commands_ = &commands;
    document_ = &commands.document();
    preferences_ = &preferences;
    savePreferences_ = std::move(savePreferences);
}

void EditorWindows::ShowCompileSetup(const CompiledTables& tables)
{
    CompileSetup::Show(*document_, std::make_shared<CompiledTables>(tables));
}
void EditorWindows::ShowReference()
{
    Reference::ShowReference(reference_, ReferenceTexts::shipped(), preferences_->scriptEditor, savePreferences_);
}
void EditorWindows::ShowCardScripts(qint32 card)
{
    ScriptEditor::ScriptWindow(cardScripts_, *document_, preferences_->scriptEditor, card, [this] { ShowReference(); });
}
void EditorWindows::ShowCardScript(const ScriptLocation& location)
{
    ShowBadCardScript(location, 0, {});
}
ScriptEditor* EditorWindows::ShowBadCardScript(const ScriptLocation& location, int32_t line, const QString& message)
{
    return ScriptEditor::ShowBadScript(cardScripts_, *document_, preferences_->scriptEditor, location, line, message,
                                       [this] { ShowReference(); });
}
GlobalScriptEditor& EditorWindows::openGlobalScriptEditor()
{
    return *globalScripts_.open(*document_, preferences_->scriptEditor, std::function<void()>([this] { ShowReference(); }));
}
void EditorWindows::ShowGlobalScriptEditor()
{
    GlobalScriptEditor& editor = openGlobalScriptEditor();
    editor.SetupListbox();
    editor.show();
    editor.raise();
    editor.activateWindow();
}
void EditorWindows::RefreshGlobalScriptEditor()
{
    if (GlobalScriptEditor* editor = globalScripts_.get())
        editor->SetupListbox();
}
QRect EditorWindows::InspectorFrame() const
{
    MainWin* editor = commands_->window();
    const PropertiesEditor* inspector = editor ? editor->palettes().properties() : nullptr;
    return inspector ? inspector->geometry() : QRect();
}
MediaManager* EditorWindows::media() const
{
    return media_.get();
}
MediaManager& EditorWindows::openMedia()
{
    return *media_.open(*document_, preferences_->editor, std::function<QRect()>([this] { return InspectorFrame(); }));
}
void EditorWindows::ImportSprite(const FolderItem& file)
{
    openMedia().ImportSprite(file);
}
void EditorWindows::MediaDefaultPos()
{
    openMedia().DefaultPos();
}
void EditorWindows::RefreshToolbar()
{
    if (MainWin* editor = commands_->window(); editor && editor->palettes().tools())
        editor->palettes().tools()->update();
}
void EditorWindows::ToolbarDefaultPos()
{
    if (MainWin* editor = commands_->window())
        editor->palettes().showTools().DefaultPos();
}
void EditorWindows::InformationDefaultPos()
{
    if (MainWin* editor = commands_->window())
        editor->palettes().showInformation().DefaultPos();
}
void EditorWindows::PropertiesDefaultPos()
{
    if (MainWin* editor = commands_->window())
        editor->palettes().showProperties().DefaultPos();
}
