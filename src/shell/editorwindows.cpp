/*
 * Opens, shows and places the shell's windows, each kind from its own slot or, for card scripts, a
 * shared set. attach has to run first, since the other methods use the commands, document and
 * preferences it stores without testing them. The card editor window is not kept here but fetched
 * from the commands on each call, and what needs it does nothing while none is open. Windows that
 * call back get lambdas holding this object, so it must outlive their use of them.
 */
#include "shell/editorwindows.h"

#include "gamebuild/compilesetup.h"
#include "script/tables/compiledtables.h"
#include "editor/card/mainwin.h"
#include "editor/projectdialogs/newgame.h"
#include "editor/inspector/propertieseditor.h"
#include "editor/palettes/information.h"
#include "editor/palettes/toolbarwin.h"
#include "framework/core/cursorservices.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/core/modalloop.h"
#include "media/manager/mediamanager.h"
#include "script/text/scriptlocation.h"
#include "scripteditor/globalscripteditor.h"
#include "scripteditor/reference.h"
#include "scripteditor/referencetexts.h"
#include "scripteditor/scripteditor.h"
#include "shell/editorpreferences.h"
#include "shell/projectcommands.h"

// Defined here because the header only forward-declares the window classes in the slots, while
// this file includes them in full.
EditorWindows::~EditorWindows() = default;

NewGame& EditorWindows::openNewGame()
{
    NewGame* dialog = newGame_.open(preferences_->editor);
    // The preparation is optional, and calling an empty std::function would throw.
    if (prepareNewGame_)
        prepareNewGame_(*dialog);
    return *dialog;
}

void EditorWindows::ShowNewGameModal()
{
    // Must be a named local: the scope has to last until the modal loop returns, and a temporary
    // would end on this line.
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
    // Asks for the existing dialog with get, so closing never creates one.
    if (NewGame* dialog = newGame_.get())
        dialog->close();
}

void EditorWindows::attach(ProjectCommands& commands, EditorPreferences& preferences,
                           std::function<void()> savePreferences)
{
    // Only addresses are kept, so the commands, their document and the preferences must outlive
    // this object's use of them.
    commands_ = &commands;
    document_ = &commands.document();
    preferences_ = &preferences;
    savePreferences_ = std::move(savePreferences);
}

void EditorWindows::ShowCompileSetup(const CompiledTables& tables)
{
    // The dialog gets its own shared copy of the tables, so the caller's may go away while it is
    // open.
    CompileSetup::Show(compileSetup_, *document_, std::make_shared<CompiledTables>(tables));
}
void EditorWindows::ShowReference()
{
    Reference::ShowReference(reference_, ReferenceTexts::shipped(), preferences_->scriptEditor, savePreferences_);
}
void EditorWindows::ShowCardScripts(qint32 card)
{
    // The callback goes through the virtual ShowReference, so a subclass's override is the one
    // that runs.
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
namespace {
// The same script on another card.
ScriptLocation onCard(const ScriptLocation& location, int32_t card)
{
    // Keeps the button or click area number and replaces only the card: button 3 of card 12
    // becomes button 3 of card 5 when 5 is passed. Every other kind is treated as a card event.
    switch (location.kind()) {
    case ScriptLocation::Kind::CardButton: return ScriptLocation::CardButton(card, location.object());
    case ScriptLocation::Kind::CardClickArea: return ScriptLocation::CardClickArea(card, location.object());
    default: return ScriptLocation::CardEvent(card, location.event());
    }
}
}

void EditorWindows::ShowCardScriptError(const ScriptLocation& location, int32_t line, const QString& message)
{
    MainWin* editor = commands_->window();
    if (!editor)
        return;
    editor->GoToCard(location.card());
    const QVCardPtr card = editor->CurrentCard();
    // Reads the number back from the window instead of using location.card(), as the window may
    // not have moved to the card asked for.
    const ScriptLocation shown = onCard(location, editor->cardNumber());
    if (location.kind() == ScriptLocation::Kind::CardButton)
        editor->EditButton(location.object());
    else if (location.kind() == ScriptLocation::Kind::CardEvent)
        editor->CurrentCardSetup();
    else if (card && location.object() >= 1 && location.object() <= card->ClickAreaCount())
        editor->EditClickArea(card->ClickAreas[location.object()]);
    ScriptEditor* window = ShowBadCardScript(shown, line, message);
    // With the script open and a line marked, the message is already on view there; otherwise it
    // goes into a message box.
    if (window && line >= 1)
        return;
    // Draws the script window at once, since update would wait for the event loop and the message
    // box comes next.
    if (window && location.kind() == ScriptLocation::Kind::CardEvent)
        window->repaint();
    DialogTools::MsgBox(message);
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
    // Passes a function and not a rectangle, so the palette gets the inspector's place at the time
    // it asks.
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
void EditorWindows::ShowCardPalettes()
{
    MainWin* editor = commands_->window();
    if (!editor)
        return;
    // Uses media and not openMedia, so the palettes can ask without creating the media palette;
    // they get nullptr while it is closed.
    editor->palettes().setMedia([this] { return media(); });
    editor->setScriptShower([this](const ScriptLocation& location) { ShowCardScript(location); });
    editor->palettes().showTools();
    editor->palettes().showInformation();
}
void EditorWindows::ShowGameSetup()
{
    if (MainWin* editor = commands_->window())
        editor->EditGameSetup();
}
void EditorWindows::CardWindowDefaultPos()
{
    if (MainWin* editor = commands_->window())
        editor->DefaultPos();
}
void EditorWindows::RefreshToolbar()
{
    // Redraws only a tool palette that exists; showTools would bring one up.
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
