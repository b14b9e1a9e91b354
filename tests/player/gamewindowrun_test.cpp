/*
 * Checks the life of a run: the master timer that repeats a script block, the ways a run ends, and
 * what is left of the window afterwards. A run can end through CloseUpGame, a script error or the
 * window being closed; these differ in whether closing scripts run and whether the editor is
 * restored. The window outlives the call that ends the run and is deleted from the event loop.
 */
#include "gamefixture.h"

#include "framework/core/timer.h"
#include "support/openwindow.h"

using GameRun = GameFixture;

TEST_F(GameRun, TimerPeriodIsTicksInWholeMillisecondsAndAtLeastOne)
{
    // A tick is a sixtieth of a second, and the fraction is dropped: 1 tick is 16.67 ms and gives
    // 16. Anything that would come out below 1, such as 0.01 or -5, becomes 1, and 1e12 is held at
    // the largest int.
    const struct {
        double ticks;
        int milliseconds;
    } cases[] = {{60, 1000}, {6, 100}, {1, 16}, {0.5, 8}, {0, 1}, {0.01, 1}, {-5, 1}, {1e12, 2147483647}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticks);
        EXPECT_EQ(GameWindow::TimerPeriod(c.ticks), c.milliseconds);
    }
}

TEST_F(GameRun, OnTimerRepeatsItsBlockUnderTheLocationThatSetIt)
{
    start();
    window->OnTimer(77, QStringLiteral("Card 1, Open Card Event"), 6);
    EXPECT_EQ(window->MasterTimer()->period(), 100);
    EXPECT_EQ(window->MasterTimer()->mode(), Timer::Mode::Multiple);
    EXPECT_EQ(window->session().state.TimerScript, 77u);
    // Waits for two runs, since one alone would not show that the block repeats.
    ASSERT_TRUE(eventually([&] { return executor.calls.size() >= 2; }));
    EXPECT_EQ(executor.calls[0], QStringLiteral("Card 1, Open Card Event"));

    // Setting a second block needs no stop in between; it takes the first one's place, and 0 ticks
    // gives the shortest period of 1 ms.
    window->OnTimer(78, QStringLiteral("Global Open Game Event"), 0);
    EXPECT_EQ(window->MasterTimer()->period(), 1);
    EXPECT_EQ(window->session().state.TimerScript, 78u);
    // Changes the period alone. The block stays 78 through this and the pause, which is what lets
    // ResumeTimer carry on, while StopTimer forgets it.
    window->AdjustTimer(60);
    EXPECT_EQ(window->MasterTimer()->period(), 1000);
    window->PauseTimer();
    EXPECT_EQ(window->MasterTimer()->mode(), Timer::Mode::Off);
    window->ResumeTimer();
    EXPECT_EQ(window->MasterTimer()->mode(), Timer::Mode::Multiple);
    EXPECT_EQ(window->session().state.TimerScript, 78u);
    window->StopTimer();
    EXPECT_EQ(window->MasterTimer()->mode(), Timer::Mode::Off);
    EXPECT_EQ(window->session().state.TimerScript, 0u);
}

TEST_F(GameRun, OnTimerDoesNothingOnceTheRunHasEnded)
{
    start()->session().state.Running = false;
    window->OnTimer(77, QStringLiteral("Card 1, Open Card Event"), 6);
    EXPECT_EQ(window->MasterTimer()->mode(), Timer::Mode::Off);
    EXPECT_EQ(window->session().state.TimerScript, 0u);
}

TEST_F(GameRun, ScriptErrorStopsTheRunAndItsTimerBeforeTheMessage)
{
    start();
    window->OnTimer(77, QStringLiteral("Card 1, Open Card Event"), 6);
    // Both start at the value the test doesn't want, so it fails if the message never appears and
    // the callback never runs.
    bool runningAtMessage = true;
    Timer::Mode timerAtMessage = Timer::Mode::Multiple;
    ScriptedDialogs::instance().setOnShow([&](const ScriptedDialogs::Shown&) {
        runningAtMessage = window->session().state.Running;
        timerAtMessage = window->MasterTimer()->mode();
    });
    window->session().ShowError(ScriptLocation::CardButton(2, 3), 12, QStringLiteral("Array out of bounds."));
    // The callback refers to local variables of this test, so it is taken out before they go.
    ScriptedDialogs::instance().setOnShow({});
    EXPECT_FALSE(runningAtMessage);
    EXPECT_EQ(timerAtMessage, Timer::Mode::Off);
    EXPECT_EQ(window->session().state.TimerScript, 0u);
    const QStringList texts = shownTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Scripting Exception")));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Event: Card 2, Button 3, Line 12")));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Error: Array out of bounds.")));
    // No closing script runs after an error; the window goes and the editor comes back.
    EXPECT_TRUE(executor.calls.isEmpty());
    EXPECT_EQ(existingWindow<GameWindow>(), nullptr);
    EXPECT_EQ(restore.restored, 1);
}

TEST_F(GameRun, EndingARunRunsTheClosingScriptsOnceAndClosesLater)
{
    start();
    window->session().state.card = 2;
    // The closing script asks to end the run again. That inner call must neither run the closing
    // scripts a second time nor bring the editor back, although it passes true.
    executor.actions[cardScript(2, 1)] = [this](VXGLGraphics*) { window->session().CloseUpGame(true); };
    QPointer<GameWindow> guarded(window);
    window->session().CloseUpGame(false);
    EXPECT_EQ(executor.calls, (QStringList{"Card 2, Close Card Event", "Global Close Game Event"}));
    EXPECT_FALSE(window->session().state.Running);
    // The lookup no longer finds the window, although the object itself is still there.
    EXPECT_EQ(existingWindow<GameWindow>(), nullptr);
    EXPECT_EQ(restore.restored, 0);
    // Still alive for the handler that ended the run; gone after the event loop.
    EXPECT_FALSE(guarded.isNull());
    // No event loop is running in the test, so the postponed deletion is carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guarded.isNull());
}

TEST_F(GameRun, ClosingTheWindowWhileTheGameRunsEndsTheRunWithTheEditorBack)
{
    start();
    window->close();
    EXPECT_FALSE(window->session().state.Running);
    // No card was shown, so there is no Close Card script, only the global one.
    EXPECT_EQ(executor.calls, (QStringList{"Global Close Game Event"}));
    EXPECT_EQ(restore.restored, 1);
}

TEST_F(GameRun, ScriptsDoNothingWithoutARunner)
{
    // With no executor set, running a script returns a result of kind None.
    start()->session().setScriptExecutor(nullptr);
    const ScriptResult result = window->session().ExecuteScript(5, QStringLiteral("Global Open Game Event"), nullptr);
    EXPECT_EQ(result.kind, ScriptResult::Kind::None);
}
