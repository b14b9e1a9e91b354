// The application's menu commands, activation, and the card prompts.
#include "shell/app.h"

#include "framework/core/cursorservices.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/core/framework.h"
#include "framework/core/numbers.h"
#include "framework/core/textvalue.h"
#include "framework/windows/windowmodule.h"
#include "editor/document/carddocument.h"
#include "framework/core/problemreport.h"
#include "model/files/projectvalidator.h"
#include "script/tables/compiledtables.h"
#include "shell/dialogs/preferences.h"
#include "shell/dialogs/thenewaboutwindow.h"
#include "shell/editormenu.h"
#include "shell/editorwindows.h"
#include "shell/run/gameplayer.h"
#include "shell/scriptcompiler.h"

#include <QDesktopServices>
#include <QPointer>
#include <QUrl>
#include <optional>

namespace {
// Card prompts take up to five digits, so every card to 65535 can be named.
constexpr int cardAnswerLength = 5;

// The answer names no card of a project of that many cards.
void invalidCardError(const QString& value, int32_t cards)
{
    DialogTools::FatalVerbose(
        QStringLiteral("Sorry, ") + value.trimmed() + QStringLiteral(" is not a valid card for this project."),
        QStringLiteral("Valid cards for this project are 1 through %1. To add more cards, please use the Game "
                       "Setup window.")
            .arg(cards));
}
}

ProjectPtr App::openProject() const
{
    const CardDocument* editor = commands_.cardDocument();
    // Null when no card editor is open; callers have to test the result before they use the
    // project.
    return editor ? editor->project() : nullptr;
}

bool App::startCardExists() const
{
    const ProjectPtr project = openProject();
    // Without an open project the answer is false and no message appears; a message comes only
    // from the validator's result.
    if (!project)
        return false;
    const Result<void> valid = ProjectValidator::StartCardExists(*project);
    DialogTools::Show(valid.problem());
    return valid.ok();
}

// The card number of a prompt's answer, or nothing (after telling the author)
// when the project has no such card.
std::optional<qint32> App::validCard(const QString& answer) const
{
    const qint32 number = Numbers::toInt32(TextValue::Val(answer));
    const ProjectPtr project = openProject();
    // The project is tested before its settings are read. With 100 cards, 1 and 100 pass while 0
    // and 101 are refused.
    if (number < 1 || !project || number > project->Settings.numcards) {
        invalidCardError(answer, project ? project->Settings.numcards : 0);
        return std::nullopt;
    }
    return number;
}

bool App::askToSaveChanges(bool clearFlag)
{
    CardDocument* editor = commands_.cardDocument();
    if (!ProjectCommands::windowOpen() || !editor || !editor->GetAltered())
        return true;
    const ProjectPtr project = editor->project();
    const QString name = !project->MyDocument.isNull() ? project->MyDocument.Name() : QStringLiteral("Untitled");
    const QString answer = DialogTools::AskSaveChanges(name);
    // Cancel stops the caller, "don't save" goes on, and whatever else is answered means save. A
    // save that fails or is cancelled also stops the caller, so the changes are not lost.
    if (answer.compare(QLatin1String("cancel"), Qt::CaseInsensitive) == 0)
        return false;
    if (answer.compare(QLatin1String("don't save"), Qt::CaseInsensitive) != 0 && !commands_.save())
        return false;
    // New and Open pass false: a dialog still follows there that the author can cancel, and the
    // project must then remain marked as changed.
    if (clearFlag)
        editor->SetAltered(false);
    return true;
}

void App::runGlobalScript(qint32 event, const QString& location)
{
    GamePlayer& player = this->player();
    GameWindow* game = run_.window();
    // The location text names the script's place to the player, as in "Global Quit Game Menu
    // Event".
    player.ExecuteScript(game, player.GlobalScript(game, event), location);
}

void App::runActivationScripts(qint32 event, const QString& eventName)
{
    GamePlayer& player = this->player();
    GameWindow* game = run_.window();
    // The card's script runs before the global one for the same event number. On card 5, Activate
    // gives the locations "Card 5, Activate Event" and "Global Activate Event". The game window is
    // asked for again for the second script, since the first may have changed the run.
    player.ExecuteScript(game, player.CardScript(game, event),
                         QStringLiteral("Card %1, %2 Event").arg(player.card(game)).arg(eventName));
    runGlobalScript(event, QStringLiteral("Global %1 Event").arg(eventName));
}

void App::Event_Activate()
{
    // The toolbar is refreshed whether or not a game runs; what follows concerns the running game
    // only.
    if (preferences_.editor.toolsopen)
        windows().RefreshToolbar();
    GamePlayer& player = this->player();
    GameWindow* game = run_.window();
    // A card number of zero or less means there is no card whose script could run.
    if (!run_.running() || player.card(game) <= 0)
        return;
    const ProjectPtr project = openProject();
    if (project && project->Settings.HideDesk) {
        // The game window is shown after the shield, which would otherwise be the last to come up.
        player.ShowDesktopShield(game);
        player.ShowGameWindow(game);
    }
    runActivationScripts(9, QStringLiteral("Activate"));
}

void App::Event_Deactivate()
{
    if (run_.running() && player().card(run_.window()) > 0)
        runActivationScripts(10, QStringLiteral("Deactivate"));
}

bool App::_FileNew_Action()
{
    // While a game runs the command belongs to the game: its global script answers and the
    // editor's project stays untouched. Open and Save follow the same pattern.
    if (run_.running())
        runGlobalScript(14, QStringLiteral("Global New Game Menu Event"));
    else if (askToSaveChanges(false))
        windows().ShowNewGame();
    return true;
}

bool App::_FileOpen_Action()
{
    CursorServices::ModalScope noWaitCursor;
    if (run_.running())
        runGlobalScript(15, QStringLiteral("Global Open Game Menu Event"));
    else if (askToSaveChanges(false))
        HandleOpen();
    return true;
}

bool App::_aabout_Action()
{
    CursorServices::ModalScope noWaitCursor;
    if (run_.running()) {
        // The text comes from the open project's settings and is empty when there is no project.
        const ProjectPtr project = openProject();
        player().AboutWindow(run_.window(), project ? project->Settings.AboutTXT : QString());
    } else {
        TheNewAboutWindow* about = about_.open();
        about->show();
        // The window may already be open behind others, and show alone would not bring it to the
        // front.
        about->raise();
        about->activateWindow();
    }
    return true;
}

bool App::_FileQuit_Action()
{
    // False says the command was not handled here, which leaves quitting the editor itself to the
    // caller.
    if (!run_.running())
        return false;
    // Taken before the script runs. If the count was 3 and the script's restart makes it 4, the
    // game is not closed.
    const quint64 run = runsStarted_;
    runGlobalScript(17, QStringLiteral("Global Quit Game Menu Event"));
    // A game restarted while the script ran is a new run, not the one quit.
    if (run == runsStarted_)
        player().CloseUpGame(run_.window(), true);
    return true;
}

bool App::_HelpHelp_Action()
{
    CursorServices::ModalScope noWaitCursor;
    windows().ShowReference();
    return true;
}

bool App::_EditPreferences_Action()
{
    CursorServices::ModalScope noWaitCursor;
    Preferences* preferences = preferencesWindow_.open(*this);
    preferences->show();
    preferences->raise();
    preferences->activateWindow();
    return true;
}

bool App::_HelpMessageBoards_Action()
{
    QDesktopServices::openUrl(QUrl(EditorMenu::ForumAddress));
    return true;
}

bool App::_HelpQVHomepage_Action()
{
    QDesktopServices::openUrl(QUrl(EditorMenu::HomePageAddress));
    return true;
}

bool App::_SpecialRunThisCard_Action()
{
    if (CardDocument* editor = commands_.cardDocument()) {
        // The text area is stored first, or the run would use the card's text as it was before the
        // latest typing.
        storeCardText(*editor);
        RunGame(editor->cardNumber(), true);
    }
    return true;
}

bool App::_RunRun_Action()
{
    CardDocument* editor = commands_.cardDocument();
    if (!editor)
        return true;
    storeCardText(*editor);
    // The starting card is a setting and may name a card that does not exist, so it is checked
    // here; the card on screen needs no such check.
    if (startCardExists())
        RunGame(editor->project()->Settings.begincard, true);
    return true;
}

bool App::_SpecialRunCard_Action()
{
    CardDocument& editor = commands_.showWindow();
    QString answer;
    // A cancelled prompt ends the command silently; a wrong number has already been reported by
    // validCard.
    if (!DialogTools::Prompt(QStringLiteral("Please enter the card from which to run the game:"), QString(),
                             QStringLiteral("Run Card"), cardAnswerLength, answer, true, nullptr))
        return true;
    if (const std::optional<qint32> card = validCard(answer)) {
        storeCardText(editor);
        RunGame(*card, true);
    }
    return true;
}

void App::storeCardText(CardDocument& editor)
{
    // Storing the card text is not a change of the project.
    editor.setDisregardAlterations(true);
    editor.SaveTextData();
    // Switched back on right after the save, or later real edits would go unmarked and the save
    // question would not come.
    editor.setDisregardAlterations(false);
}

ScriptCompiler& App::compiler()
{
    return *compiler_;
}

void App::setCompiler(ScriptCompiler* compiler)
{
    // Null goes back to the owned compiler, so compiler_ can be dereferenced unchecked.
    compiler_ = compiler ? compiler : &ownCompiler_;
}

void App::RunGame(qint32 card, bool saveFirst)
{
    CursorServices::ModalScope noWaitCursor;
    // An earlier restart order must not start a second run after this one.
    run_.dropRestart();
    // The window is needed for the run below; without one nothing is saved or compiled.
    MainWin* editor = commands_.window();
    if (!editor)
        return;
    // The card editor window's document goes with it.
    const QPointer<CardDocument> open = commands_.cardDocument();
    // A failed or cancelled save does not stop the run.
    if (saveFirst && autosaverun())
        commands_.save();
    // Comes after the save and before the compile, so a project with old sounds may be saved but
    // is not compiled.
    if (CheckForSys7Sounds())
        return;
    ScriptCompiler& compiler = this->compiler();
    // The open test comes after the compile on purpose: if the editor window was closed by then,
    // the QPointer is null and the editor pointer used below would dangle.
    if (!compiler.CompileScripts(openProject(), true, preferences_.MultipleErrors) || !open)
        return;
    // The editor's sound preview ends before the game starts.
    document_.soundPreview().Stop();
    // The run gets its own copy of the tables, shared by pointer, so a later compile does not
    // change them under a running game.
    run_.RunGame(*editor, card, std::make_shared<CompiledTables>(compiler.tables()), nullptr);
}

bool App::_compile_Action()
{
    // The sounds are tested first and the test stops there, so the author sees one message and not
    // two.
    if (CheckForSys7Sounds() || !startCardExists())
        return true;
    ScriptCompiler& compiler = this->compiler();
    const ProjectPtr project = openProject();
    // RunGame passes true here to compile with line numbers; this build goes without them. The
    // setup window opens only when the compile succeeds.
    if (compiler.CompileScripts(project, false, preferences_.MultipleErrors))
        windows().ShowCompileSetup(compiler.tables());
    return true;
}

bool App::_FileSave_Action()
{
    if (run_.running())
        runGlobalScript(16, QStringLiteral("Global Save Game Menu Event"));
    else
        commands_.save();
    return true;
}

bool App::_FileSaveAs_Action()
{
    if (openProject())
        commands_.saveAs();
    return true;
}

bool App::_EditGameSetup_Action()
{
    CursorServices::ModalScope noWaitCursor;
    windows().ShowGameSetup();
    return true;
}

bool App::_SpecialResetWindowPositions_Action()
{
    EditorWindows& palettes = windows();
    palettes.ToolbarDefaultPos();
    palettes.CardWindowDefaultPos();
    palettes.InformationDefaultPos();
    palettes.PropertiesDefaultPos();
    palettes.MediaDefaultPos();
    return true;
}

bool App::_EditGameScripting_Action()
{
    windows().ShowGlobalScriptEditor();
    return true;
}

bool App::_EditCardScripting_Action()
{
    // Without a card editor there is no card number to pass, and the command counts as handled all
    // the same.
    if (const CardDocument* editor = commands_.cardDocument())
        windows().ShowCardScripts(editor->cardNumber());
    return true;
}

bool App::_GoToCardItem_Action()
{
    GoToCardPrompt();
    return true;
}

void App::GoToCardPrompt()
{
    CardDocument& editor = commands_.showWindow();
    QString answer;
    if (!DialogTools::Prompt(QStringLiteral("Go to the following card:"), QString(), QStringLiteral("Go To Card"),
                             cardAnswerLength, answer, true, nullptr))
        return;
    // An answer that names no card leaves the editor on the card it shows.
    if (const std::optional<qint32> card = validCard(answer))
        editor.GoToCard(*card);
}

bool App::CheckForSys7Sounds()
{
    const ProjectPtr project = openProject();
    if (!project)
        return false;
    for (const QVSoundPtr& sound : project->Sounds) {
        // The first old sound ends the search, so a project with several of them still gives one
        // message.
        if (!sound->isQuickTimeSound) {
            DialogTools::FatalVerbose(
                QStringLiteral("This project contains old-style System 7 sounds, which are no longer supported."),
                QStringLiteral("Convert the sounds to QuickTime and try again."));
            return true;
        }
        Framework::yield();
    }
    return false;
}
