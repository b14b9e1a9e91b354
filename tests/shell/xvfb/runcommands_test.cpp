/*
 * These tests start a run from the editor, through the menu dispatcher or a typed key, and check
 * which card the game shows, what is compiled or stored on the way and what becomes of the
 * editor's window. Answers to dialogs are queued before the command, because the dialog is asked
 * and answered inside the dispatch call, and most results are read straight after it. The
 * fixture's editor, application and scripted dialogs carry the state between the steps of a test.
 */
#include "../countingcompiler.h"
#include "../shellfixture.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitem.h"
#include "player/game/gametextfield.h"
#include "player/game/runtimemenu.h"
#include "editor/inspector/propertieseditor.h"
#include "framework/playback/soundplayer.h"
#include "model/project/qvsound.h"
#include "support/popupchoice.h"
#include "support/silentsoundplayer.h"
#include "model/rtf/rtfreader.h"
#include "support/eventually.h"
#include "support/openwindow.h"
#include "support/xinput.h"

#include <QScopeGuard>
#include <QTest>
#include <QTextEdit>

// The commands that start a run, which draws its first card.
using CommandsTest = ShellTest;

// One project serves all the rows in order, so the last row still expects card 65535 in the
// editor, where the row before left it. A gameCard of 0 stands for no game window.
TEST_F(CommandsTest, CardPromptsReachEveryCardOfTheProject)
{
    CountingCompiler compiler(*app);
    MainWin* window = editor.openWith(smallProject(65535));
    const struct {
        const char* item;
        const char* typed;
        int editorCard, gameCard;
    } cases[] = {
        {"GoToCardItem", "12000", 12000, 0},
        {"GoToCardItem", "65535", 65535, 0},
        {"SpecialRunCard", "10000", 65535, 10000},
    };
    for (const auto& c : cases) {
        // Hidden by hand first, so the check below tells the two commands apart: going to a card
        // shows the window again, a run leaves it hidden.
        window->hide();
        dialogs().reset();
        dialogs().answerText(QString::fromLatin1(c.typed));
        EXPECT_TRUE(MenuHandlers::dispatch(QString::fromLatin1(c.item)));
        EXPECT_EQ(window->cardNumber(), c.editorCard) << c.typed;
        EXPECT_EQ(existingWindow<GameWindow>() ? existingWindow<GameWindow>()->card() : 0, c.gameCard) << c.typed;
        EXPECT_EQ(window->isHidden(), c.gameCard != 0) << c.typed;
        ASSERT_EQ(dialogs().shown().size(), 1u);
        EXPECT_TRUE(dialogs().shown()[0].textPrompt.numbersOnly);
    }
    // Three commands, one compile: moving between cards compiles nothing, and the one run compiles
    // once.
    EXPECT_EQ(compiler.compiles, 1);
}

TEST_F(CommandsTest, RunGameStoresTheCardTextWithoutMarkingAChange)
{
    CountingCompiler compiler(*app);
    ProjectPtr project = smallProject(9);
    // The start card differs from card 2, which is being edited, so the game's card shows which of
    // the two the run began on.
    project->Settings.begincard = 4;
    MainWin* window = editor.openWith(project);
    window->GoToCard(2);
    window->textArea()->setPlainText(QStringLiteral("typed on card 2"));
    // Typing marks the project as changed; with the mark cleared here, a mark found after the run
    // could only come from the run.
    window->SetAltered(false);
    MenuHandlers::dispatch(QStringLiteral("RunRun"));
    EXPECT_EQ(RtfReader::read(project->Cards[2]->RTFText).plainText(), QStringLiteral("typed on card 2"));
    EXPECT_FALSE(editor.altered());
    EXPECT_EQ(compiler.compiles, 1);
    EXPECT_TRUE(compiler.keptLineNumbers);
    ASSERT_TRUE(editor.running());
    EXPECT_EQ(existingWindow<GameWindow>()->card(), 4);
}


TEST_F(CommandsTest, RunGameFromTheKeyboardInTheCardEditorWindow)
{
    MainWin* window = editor.openWith(smallProject(3));
    ASSERT_TRUE(activated(window));
    window->textArea()->setFocus();
    // The key goes to the text field that has the focus, so it must get past the field's own key
    // handling to reach the menu.
    QTest::keyClick(window->textArea(), Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(editor.running());
}

// A sound chosen in the inspector is still sounding when the game is run:
// the run starts with it stopped.
TEST_F(CommandsTest, ARunStartsWithTheEditorsSoundPreviewStopped)
{
    SoundPlayer::setFactory([] { return std::make_unique<SilentSoundPlayer>(); });
    // A failing ASSERT leaves the test at once; the guard clears the factory on that way out too.
    const auto realPlayers = qScopeGuard([] { SoundPlayer::setFactory({}); });
    ProjectPtr project = smallProject(1);
    auto bell = std::make_shared<QVSound>();
    bell->name = "Bell";
    bell->data = "Bell";
    bell->isQuickTimeSound = true;
    project->Sounds.append(bell);
    auto area = std::make_shared<QVClickArea>();
    area->width = area->height = 20;
    area->clicknum = 1;
    project->Cards[1]->ClickAreas.append(area);
    MainWin* window = editor.openWith(project);
    window->palettes().showProperties();
    window->EditClickArea(area);
    PropertiesEditor* inspector = existingWindow<PropertiesEditor>();
    ASSERT_NE(inspector, nullptr);
    ASSERT_TRUE(chooseInPopup(inspector->CAsoundToPlay, QStringLiteral("Bell")));
    ASSERT_FALSE(SilentSoundPlayer::instances().empty());
    // This plain pointer is read again after the run, so the player has to outlive the start of
    // it.
    const SilentSoundPlayer* player = SilentSoundPlayer::instances().back();
    ASSERT_EQ(player->loadedData(), bell->data);
    ASSERT_EQ(player->calls(), QStringList({"load", "play"}));

    MenuHandlers::dispatch(QStringLiteral("RunRun"));
    ASSERT_TRUE(editor.running());
    EXPECT_EQ(player->calls(), QStringList({"load", "play", "stop"}));
}

TEST_F(CommandsTest, AutoSaveBeforeARunAsksForAFileAndACancelStillRuns)
{
    CountingCompiler compiler(*app);
    editor.openWith(smallProject(2));
    app->setAutosaverun(true);
    // An empty FolderItem is the cancelled save dialog; the project then stays without a file,
    // hence the title Untitled below.
    dialogs().answerFile(FolderItem());
    MenuHandlers::dispatch(QStringLiteral("RunRun"));
    // Switched off before the first ASSERT, which could otherwise return with the setting still
    // on.
    app->setAutosaverun(false);
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0].kind, ScriptedDialogs::Shown::Kind::SaveFile);
    ASSERT_TRUE(editor.running());
    EXPECT_EQ(existingWindow<GameWindow>()->windowTitle(), QStringLiteral("Untitled - Card 1"));
}

TEST_F(CommandsTest, QuitOnTheGamesMenuBarEndsTheRunAndBringsTheEditorBack)
{
    app->setPlayer(nullptr); // the real game window, not the fixture's fake
    MainWin* window = editor.openWith(smallProject(2));
    MenuHandlers::dispatch(QStringLiteral("RunRun"));
    ASSERT_TRUE(editor.running());
    // Brings the items' enabled state up to date for the run before it is read.
    MenuHandlers::EnableMenuItems();
    EXPECT_TRUE(RuntimeMenu::FileQuit()->Enabled());
    RuntimeMenu::FileQuit()->action()->trigger();
    EXPECT_FALSE(editor.running());
    EXPECT_TRUE(window->isVisible());
}

// A game run from the editor: what the author types after the game printed
// a long word is what INPUT$ holds.
TEST_F(CommandsTest, AnEntryAfterALongPrintedWordTakesWhatIsTyped)
{
    app->setPlayer(nullptr); // the real game window, not the fixture's fake
    ProjectPtr project = smallProject(1);
    // Seven doublings of 8 letters make a word of 8 * 128 = 1024 characters, printed without a
    // space just before INPUT.
    project->Cards[1]->Scripts[0] = "LET W$ = \"abcdefgh\"\rFOR I = 1 TO 7\r  LET W$ = W$ + W$\rNEXT\rPRINT W$\rINPUT";
    editor.openWith(project);
    MenuHandlers::dispatch(QStringLiteral("RunRun"));
    ASSERT_TRUE(editor.running());
    GameWindow* game = existingWindow<GameWindow>();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(exposed(game));
    ASSERT_TRUE(activated(game));
    // The field turns writable when the game takes an entry; keys sent earlier would not belong to
    // it.
    ASSERT_TRUE(eventually([&] { return !game->GameField()->isReadOnly(); }));
    // xdotool types into whichever window has the X server's focus, hence the activation above.
    // Return ends the entry.
    ASSERT_TRUE(XInput::xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")} +
                                QStringLiteral("h e l l o Return").split(QLatin1Char(' '))));
    EXPECT_TRUE(eventually([&] { return game->session().state.InputInput == "hello"; }))
        << game->session().state.InputInput.toStdString();
}
