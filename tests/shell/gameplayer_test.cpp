/*
 * Checks GamePlayer against real runs started through a ShellEditor: its answers without a game
 * window, the backdrop, the about box and the end of a run. The project must be open and the run
 * started before editor.game() is handed to the player.
 */
#include "shell/run/gameplayer.h"
#include "player/game/desktopshield.h"
#include "player/game/gameabout.h"
#include "shelleditor.h"
#include "shellfixture.h"
#include "support/openwindow.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

// Without a fake, the shell reaches the game window of the run itself.
TEST(GamePlayerTest, TheRunsGameWindowAnswersAndEndsTheRun)
{
    ShellEditor editor;
    GamePlayer player;
    // With no game window, the card and script numbers come back as 0.
    EXPECT_EQ(player.card(nullptr), 0);
    EXPECT_EQ(player.GlobalScript(nullptr, 0), 0u);
    editor.openWith(smallProject(2));
    editor.setRunning(true);
    // Without this, a run that never started would let the check after CloseUpGame pass.
    ASSERT_TRUE(editor.running());
    player.CloseUpGame(editor.game(), true);
    EXPECT_FALSE(editor.running());
}

TEST(GamePlayerTest, TheBackdropComesUpOnceAndGoesWithTheRunThatHidesTheDesktop)
{
    ShellEditor editor;
    GamePlayer player;
    ProjectPtr project = smallProject(2);
    project->Settings.HideDesk = true;
    editor.openWith(project);
    editor.setRunning(true);
    player.ShowDesktopShield(editor.game());
    DesktopShield* shield = existingWindow<DesktopShield>();
    ASSERT_NE(shield, nullptr);
    EXPECT_TRUE(shield->isVisible());
    player.ShowDesktopShield(editor.game());
    // The same pointer shows that the second request kept the window that was already up.
    EXPECT_EQ(existingWindow<DesktopShield>(), shield);
    player.CloseUpGame(editor.game(), true);
    EXPECT_EQ(existingWindow<DesktopShield>(), nullptr);
}

// The About command of a run shows the game's own about box.
TEST(GamePlayerTest, TheAboutBoxOfTheRunShowsTheGamesText)
{
    ShellEditor editor;
    GamePlayer player;
    ProjectPtr project = smallProject(2);
    project->Settings.AboutTXT = QStringLiteral("A game by us");
    editor.openWith(project);
    editor.setRunning(true);
    player.AboutWindow(editor.game(), project->Settings.AboutTXT);
    // A QPointer becomes null when the box is destroyed, so the last check can ask about it
    // without touching freed memory.
    QPointer<GameAbout> box = existingWindow<GameAbout>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->StaticText1->text(), QStringLiteral("A game by us"));
    box->PushButton1->click();
    // The click leaves the deletion queued, and it is carried out only when the posted events are
    // delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull());
}
