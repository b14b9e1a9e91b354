// The application's menu commands, activation, and the card prompts.
#include "shell/app.h"
#include "shell/missingwindow.h"

#include "framework/cursorservices.h"
#include "framework/dialogtools.h"
#include "framework/framework.h"
#include "framework/numbers.h"
#include "framework/textvalue.h"
#include "framework/windowmodule.h"
#include "model/generalmethods.h"
#include "shell/cardeditor.h"
#include "shell/dialogs/preferences.h"
#include "shell/dialogs/thenewaboutwindow.h"
#include "shell/editormenu.h"
#include "shell/editorwindows.h"
#include "shell/gameplayer.h"
#include "shell/scriptcompiler.h"

#include <QDesktopServices>
#include <QUrl>
#include <optional>

namespace {
ProjectPtr openProject()
{
    return CardEditor::current().project();
}

// Card prompts take up to five digits, so every card to 65535 can be named.
constexpr int cardAnswerLength = 5;

// The card number of a prompt's answer, or nothing (after telling the author)
// when the project has no such card.
std::optional<qint32> validCard(const QString& answer)
{
    const qint32 number = Numbers::toInt32(TextValue::Val(answer));
    const ProjectPtr project = openProject();
    if (number < 1 || !project || number > project->Settings.numcards) {
        CardEditor::current().InvalidCardError(answer);
        return std::nullopt;
    }
    return number;
}
}

bool App::askToSaveChanges(bool clearFlag)
{
    CardEditor& editor = CardEditor::current();
    if (!editor.MainWinOpen() || !editor.GetAltered())
        return true;
    const ProjectPtr project = openProject();
    const QString name = project && !project->MyDocument.isNull() ? project->MyDocument.Name() : QStringLiteral("Untitled");
    const QString answer = DialogTools::AskSaveChanges(name);
    if (answer.compare(QLatin1String("cancel"), Qt::CaseInsensitive) == 0)
        return false;
    if (answer.compare(QLatin1String("don't save"), Qt::CaseInsensitive) != 0 && !GeneralMethods::save())
        return false;
    if (clearFlag)
        editor.SetAltered(false);
    return true;
}

void App::runGlobalScript(qint32 event, const QString& location)
{
    GamePlayer& player = GamePlayer::current();
    player.ExecuteScript(player.GlobalScript(event), location);
}

void App::runActivationScripts(qint32 event, const QString& eventName)
{
    GamePlayer& player = GamePlayer::current();
    player.ExecuteScript(player.CardScript(event),
                         QStringLiteral("Card %1, %2 Event").arg(player.card()).arg(eventName));
    runGlobalScript(event, QStringLiteral("Global %1 Event").arg(eventName));
}

void App::Event_Activate()
{
    if (WindowModule::toolsopen)
        EditorWindows::current().RefreshToolbar();
    GamePlayer& player = GamePlayer::current();
    if (!CardEditor::current().Running() || player.card() <= 0)
        return;
    const ProjectPtr project = openProject();
    if (project && project->Settings.HideDesk) {
        player.ShowDesktopShield();
        player.ShowGameWindow();
    }
    runActivationScripts(9, QStringLiteral("Activate"));
}

void App::Event_Deactivate()
{
    if (CardEditor::current().Running() && GamePlayer::current().card() > 0)
        runActivationScripts(10, QStringLiteral("Deactivate"));
}

bool App::_FileNew_Action()
{
    if (CardEditor::current().Running())
        runGlobalScript(14, QStringLiteral("Global New Game Menu Event"));
    else if (askToSaveChanges(false))
        EditorWindows::current().ShowNewGame();
    return true;
}

bool App::_FileOpen_Action()
{
    CursorServices::ModalScope noWaitCursor;
    if (CardEditor::current().Running())
        runGlobalScript(15, QStringLiteral("Global Open Game Menu Event"));
    else if (askToSaveChanges(false))
        HandleOpen();
    return true;
}

bool App::_aabout_Action()
{
    CursorServices::ModalScope noWaitCursor;
    if (CardEditor::current().Running()) {
        const ProjectPtr project = openProject();
        GamePlayer::current().AboutWindow(project ? project->Settings.AboutTXT : QString());
    } else {
        TheNewAboutWindow* about = Window::instance<TheNewAboutWindow>();
        about->show();
        about->raise();
        about->activateWindow();
    }
    return true;
}

bool App::_FileQuit_Action()
{
    if (!CardEditor::current().Running())
        return false;
    runGlobalScript(17, QStringLiteral("Global Quit Game Menu Event"));
    GamePlayer::current().CloseUpGame(true);
    return true;
}

bool App::_HelpHelp_Action()
{
    CursorServices::ModalScope noWaitCursor;
    EditorWindows::current().ShowReference();
    return true;
}

bool App::_EditPreferences_Action()
{
    CursorServices::ModalScope noWaitCursor;
    Preferences* preferences = Window::instance<Preferences>();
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
    CardEditor& editor = CardEditor::current();
    editor.RunGame(editor.card(), true);
    return true;
}

bool App::_RunRun_Action()
{
    CardEditor& editor = CardEditor::current();
    const ProjectPtr project = openProject();
    if (!project)
        return true;
    // Storing the card text is not a change of the project.
    editor.setDisregardAlterations(true);
    editor.SaveTextData();
    editor.setDisregardAlterations(false);
    editor.RunGame(project->Settings.begincard, true);
    return true;
}

bool App::_SpecialRunCard_Action()
{
    CardEditor& editor = CardEditor::current();
    editor.Show();
    QString answer;
    if (!DialogTools::Prompt(QStringLiteral("Please enter the card from which to run the game:"), QString(),
                             QStringLiteral("Run Card"), cardAnswerLength, answer, true, nullptr))
        return true;
    if (const std::optional<qint32> card = validCard(answer))
        editor.RunGame(*card, true);
    return true;
}

bool App::_compile_Action()
{
    if (CheckForSys7Sounds())
        return true;
    if (ScriptCompiler::current().CompileScripts(false))
        EditorWindows::current().ShowCompileSetup();
    return true;
}

bool App::_FileSave_Action()
{
    if (CardEditor::current().Running())
        runGlobalScript(16, QStringLiteral("Global Save Game Menu Event"));
    else
        GeneralMethods::save();
    return true;
}

bool App::_FileSaveAs_Action()
{
    const ProjectPtr project = openProject();
    if (!project)
        return true;
    const FolderItem remembered = project->MyDocument;
    project->MyDocument = FolderItem();
    GeneralMethods::save();
    if (project->MyDocument.isNull())
        project->MyDocument = remembered;
    return true;
}

bool App::_EditGameSetup_Action()
{
    CursorServices::ModalScope noWaitCursor;
    CardEditor::current().EditGameSetup();
    return true;
}

bool App::_SpecialResetWindowPositions_Action()
{
    EditorWindows& windows = EditorWindows::current();
    windows.ToolbarDefaultPos();
    CardEditor::current().DefaultPos();
    windows.InformationDefaultPos();
    windows.PropertiesDefaultPos();
    windows.MediaDefaultPos();
    return true;
}

bool App::_EditGameScripting_Action()
{
    EditorWindows::current().ShowGlobalScriptEditor();
    return true;
}

bool App::_EditCardScripting_Action()
{
    CardEditor& editor = CardEditor::current();
    editor.ScriptWindow(editor.card());
    return true;
}

bool App::_GoToCardItem_Action()
{
    GoToCardPrompt();
    return true;
}

void App::GoToCardPrompt()
{
    CardEditor& editor = CardEditor::current();
    editor.Show();
    QString answer;
    if (!DialogTools::Prompt(QStringLiteral("Go to the following card:"), QString(), QStringLiteral("Go To Card"),
                             cardAnswerLength, answer, true, nullptr))
        return;
    if (const std::optional<qint32> card = validCard(answer))
        editor.GoToCard(*card);
}

bool App::CheckForSys7Sounds()
{
    const ProjectPtr project = openProject();
    if (!project)
        return false;
    for (const QVSoundPtr& sound : project->Sounds) {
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
