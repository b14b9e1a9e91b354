/*
 * Sends menu commands by item name through MenuHandlers::dispatch and reads their effect from
 * recorders: player.calls for the game, windows.calls for windows asked for, and dialogs() for
 * notes and questions. The state given to the editor first (project, altered, running) decides
 * whether a command acts on the editor, runs a script of the game or is refused. CountingCompiler
 * takes the place of the real compiler, which tells a refusal before the compile from a compile
 * that fails. Tests that loop over cases clear the recorders they read in each pass.
 */
#include "countingcompiler.h"
#include "framework/windows/menuhandlers.h"
#include "model/project/qvsound.h"
#include "shellfixture.h"

#include <QAction>

using CommandsTest = ShellTest;

TEST_F(CommandsTest, DuringARunFileCommandsRunTheGamesGlobalScripts)
{
    editor.openWith(smallProject(2));
    // Outside a run, New would ask about these changes. That no dialog is shown at the end proves
    // the editor's own commands stayed out of it.
    editor.setAltered(true);
    editor.setRunning(true);
    const struct {
        const char* item;
        QString call;
    } cases[] = {
        {"FileNew", QStringLiteral("ExecuteScript 114 Global New Game Menu Event")},
        {"FileOpen", QStringLiteral("ExecuteScript 115 Global Open Game Menu Event")},
        {"FileSave", QStringLiteral("ExecuteScript 116 Global Save Game Menu Event")},
    };
    for (const auto& c : cases) {
        player.calls.clear();
        EXPECT_TRUE(MenuHandlers::dispatch(QString::fromLatin1(c.item)));
        EXPECT_EQ(player.calls, QStringList{c.call});
    }
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_TRUE(windows.calls.isEmpty());
}

TEST_F(CommandsTest, QuitDuringARunEndsTheRunAndKeepsTheEditor)
{
    editor.openWith(smallProject(2));
    editor.setRunning(true);
    EXPECT_TRUE(MenuHandlers::dispatch(QStringLiteral("FileQuit")));
    // The order counts: the game's quit script runs first, and only then is the game closed.
    EXPECT_EQ(player.calls, QStringList({QStringLiteral("ExecuteScript 117 Global Quit Game Menu Event"),
                                         QStringLiteral("CloseUpGame 1")}));
    // The command is used up by ending the run, so the application's own quit does not begin.
    EXPECT_FALSE(app->quitting());
}

TEST_F(CommandsTest, QuitOutsideARunIsPassedOnToTheQuitSequence)
{
    // Returning false means the handler did not take the command. Triggering the menu item's
    // action then goes the whole way and reaches the application's quit.
    EXPECT_FALSE(MenuHandlers::dispatch(QStringLiteral("FileQuit")));
    EditorMenu::FileQuit()->action()->trigger();
    EXPECT_TRUE(app->quitting());
}

TEST_F(CommandsTest, NewAsksAboutChangesThenShowsTheNewProjectDialog)
{
    editor.openWith(smallProject(2));
    editor.setAltered(true);
    const struct {
        const char* answer;
        // An empty list means that no window was asked for, because Cancel drops the command.
        QStringList calls;
    } cases[] = {{"Cancel", {}}, {"Don't Save", {QStringLiteral("ShowNewGame")}}};
    for (const auto& c : cases) {
        windows.calls.clear();
        dialogs().answer(QString::fromLatin1(c.answer));
        // True for both answers: a cancelled New still counts as handled.
        EXPECT_TRUE(MenuHandlers::dispatch(QStringLiteral("FileNew")));
        EXPECT_EQ(windows.calls, c.calls) << c.answer;
        // The mark outlasts Don't Save as well, since showing the dialog has not yet replaced the
        // project.
        EXPECT_TRUE(editor.altered());
    }
}

TEST_F(CommandsTest, InvalidCardsAreReportedWithTheTrimmedText)
{
    MainWin* window = editor.openWith(smallProject(20));
    window->GoToCard(7);
    // With 20 cards, 0 and 21 lie just outside the two ends of the range. Empty input is refused
    // too and leaves its place in the sentence empty.
    const struct {
        const char* typed;
        QString shown;
    } cases[] = {{"0", QStringLiteral("0")}, {"21", QStringLiteral("21")}, {"", QString()}};
    for (const auto& c : cases) {
        // Hidden beforehand, so that the check below shows the prompt bringing the window back
        // even when the card is refused.
        window->hide();
        dialogs().reset();
        dialogs().answerText(QString::fromLatin1(c.typed));
        app->GoToCardPrompt();
        // last() picks the message that follows the prompt.
        EXPECT_EQ(dialogs().texts().last(),
                  QStringLiteral("Sorry, ") + c.shown + QStringLiteral(" is not a valid card for this project.\n\n"
                                                                       "Valid cards for this project are 1 through 20. "
                                                                       "To add more cards, please use the Game Setup window."))
            << c.typed;
        EXPECT_FALSE(window->isHidden()) << c.typed;
        // A refused number leaves the editor on the card it was showing.
        EXPECT_EQ(window->cardNumber(), 7) << c.typed;
    }
}

TEST_F(CommandsTest, CompileStopsAtTheFirstOldStyleSound)
{
    CountingCompiler compiler(*app);
    ProjectPtr project = smallProject(1);
    // Gives sounds 1 and 2 the QuickTime mark and leaves 3 and 4 without it, so the check has to
    // look past valid ones.
    for (bool quickTime : {true, true, false, false}) {
        auto sound = std::make_shared<QVSound>();
        sound->isQuickTimeSound = quickTime;
        project->Sounds.append(sound);
    }
    editor.openWith(project);
    EXPECT_TRUE(MenuHandlers::dispatch(QStringLiteral("compile")));
    // Two sounds are of the old style, yet there is one note, because the check stops at the
    // first.
    EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("This project contains old-style System 7 sounds, which are "
                                                            "no longer supported.\n\nConvert the sounds to QuickTime "
                                                            "and try again.")});
    EXPECT_EQ(compiler.compiles, 0);
    EXPECT_TRUE(windows.calls.isEmpty());

    // Sounds counts from 1, so these are the two that failed. They are changed through the shared
    // project pointer, without opening the project again.
    project->Sounds[3]->isQuickTimeSound = true;
    project->Sounds[4]->isQuickTimeSound = true;
    MenuHandlers::dispatch(QStringLiteral("compile"));
    // One compile in total, so the refused attempt did not reach the compiler.
    EXPECT_EQ(compiler.compiles, 1);
    EXPECT_EQ(windows.calls, QStringList{QStringLiteral("ShowCompileSetup")});
}

TEST_F(CommandsTest, RunAndCompileRefuseAStartingCardPastTheLastCard)
{
    // A run that starts draws its card, which needs the X server: the
    // accepted start is compiled here and run by the xvfb tests.
    CountingCompiler compiler(*app);
    // The project has cards 1 to 5. Starting cards 6, 0 and -1 fall outside and are refused, while
    // 5, the last card, is accepted.
    const struct {
        const char* command;
        int begincard;
        bool refused;
    } cases[] = {{"RunRun", 6, true}, {"RunRun", 0, true}, {"compile", 6, true}, {"compile", -1, true},
                 {"compile", 5, false}};
    for (const auto& c : cases) {
        ProjectPtr project = smallProject(5);
        project->Settings.begincard = c.begincard;
        MainWin* window = editor.openWith(project);
        dialogs().reset();
        // The compiler outlives the single case, so its count starts again from 0 in each pass.
        compiler.compiles = 0;
        windows.calls.clear();
        EXPECT_TRUE(MenuHandlers::dispatch(QString::fromLatin1(c.command)));
        const QStringList refusal{
            QStringLiteral("The starting card, %1, is not a card of this project, which has cards 1 to 5.\n\n"
                           "Choose a starting card from 1 to 5 in Game Setup and try again.")
                .arg(c.begincard)};
        EXPECT_EQ(dialogs().texts(), c.refused ? refusal : QStringList()) << c.command << c.begincard;
        EXPECT_EQ(compiler.compiles, c.refused ? 0 : 1) << c.command << c.begincard;
        // The accepted compile asks for a window, while a refusal stops before that.
        EXPECT_EQ(windows.calls.isEmpty(), c.refused) << c.command << c.begincard;
        EXPECT_FALSE(editor.running());
        // Neither a refusal nor a compile may mark the project as altered.
        EXPECT_FALSE(window->GetAltered());
    }
}

TEST_F(CommandsTest, RunGameStopsBeforeAnyWindowWhenTheCompileFails)
{
    CountingCompiler compiler(*app);
    // CompileScripts counts the call and then returns this value, so the compile is reached but
    // reports failure.
    compiler.result = false;
    MainWin* window = editor.openWith(smallProject(2));
    MenuHandlers::dispatch(QStringLiteral("SpecialRunThisCard"));
    EXPECT_EQ(compiler.compiles, 1);
    EXPECT_FALSE(editor.running());
    // A failed compile leaves the editor window visible, so the run gave up before hiding it.
    EXPECT_FALSE(window->isHidden());
}

TEST_F(CommandsTest, RunGameRefusesOldStyleSoundsBeforeCompiling)
{
    CountingCompiler compiler(*app);
    ProjectPtr project = smallProject(2);
    // A new QVSound is refused as old-style unless isQuickTimeSound is set, so nothing more is
    // needed here.
    auto sound = std::make_shared<QVSound>();
    project->Sounds.append(sound);
    MainWin* window = editor.openWith(project);
    MenuHandlers::dispatch(QStringLiteral("RunRun"));
    EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("This project contains old-style System 7 sounds, which are "
                                                            "no longer supported.\n\nConvert the sounds to QuickTime "
                                                            "and try again.")});
    // Zero compiles shows that the sounds are checked before the compiler is called.
    EXPECT_EQ(compiler.compiles, 0);
    EXPECT_FALSE(editor.running());
    EXPECT_FALSE(window->isHidden());
}

TEST_F(CommandsTest, ResetWindowPositionsMovesFiveWindowsInOrder)
{
    MainWin* window = editor.openWith(smallProject(1));
    // Moved away from its default place first. Otherwise a top of 51 could be left over from
    // opening the window.
    window->move(0, 0);
    QStringList all;
    // The card editor window is in its default place (top 51) once it has been placed.
    windows.onDefaultPos = [&](const QString& call) {
        // This window is a real one and reports no call of its own, so its move is noticed when
        // the next call arrives. If only the toolbar is in the list and the top is already 51, its
        // entry goes in second. Had it moved later, the entry would be missing.
        if (all.size() == 1 && window->geometry().y() == 51)
            all << QStringLiteral("MainWin.DefaultPos");
        all << call;
    };
    MenuHandlers::dispatch(QStringLiteral("SpecialResetWindowPositions"));
    EXPECT_EQ(all, QStringList({QStringLiteral("ToolbarWin.DefaultPos"), QStringLiteral("MainWin.DefaultPos"),
                                QStringLiteral("Information.DefaultPos"), QStringLiteral("PropertiesEditor.DefaultPos"),
                                QStringLiteral("MediaManager.DefaultPos")}));
}

TEST_F(CommandsTest, ActivationRunsTheGamesScriptsOnlyOnceACardShows)
{
    ProjectPtr project = smallProject(3);
    project->Settings.HideDesk = true;
    editor.openWith(project);
    editor.setRunning(true);
    // The run is on but no card shows yet, so activation neither shows windows nor runs scripts.
    app->Event_Activate();
    EXPECT_TRUE(player.calls.isEmpty());

    player.shownCard = 2;
    app->Event_Activate();
    app->Event_Deactivate();
    // The windows come up before any script runs, and the card's script runs before the global
    // one, for activation and deactivation alike. The 2 in the card lines is the shownCard set
    // above.
    EXPECT_EQ(player.calls, QStringList({QStringLiteral("ShowDesktopShield"), QStringLiteral("ShowGameWindow"),
                                         QStringLiteral("ExecuteScript 209 Card 2, Activate Event"),
                                         QStringLiteral("ExecuteScript 109 Global Activate Event"),
                                         QStringLiteral("ExecuteScript 210 Card 2, Deactivate Event"),
                                         QStringLiteral("ExecuteScript 110 Global Deactivate Event")}));
}
