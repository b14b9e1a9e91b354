// A script in WAIT: the game sleeps in the event loop, answers the player
// meanwhile, and ends the wait with the run.
#include "../scriptedgame.h"

#include "gl/vxglcanvas.h"
#include "support/xinput.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <sys/resource.h>

namespace {

constexpr int kKeyDown = 2;
constexpr int kMouseDown = 6;
// The global script of the New menu command, run by HandleDoMenu(0).
constexpr int kNewCommand = 14;

// The processor time this thread has used, in milliseconds.
qint64 threadCpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

TEST_F(ScriptedGame, AWaitLeavesTheProcessorIdle)
{
    globalScript(kNewCommand, lines({"WAIT 60", "LET after = 1"}));
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(exposed(window));
    const qint64 before = threadCpuMilliseconds();
    window->HandleDoMenu(0);
    const qint64 used = threadCpuMilliseconds() - before;
    EXPECT_EQ(number("after"), 1);
    // The wait lasts a second at the least; a wait that spins takes most of it.
    EXPECT_LT(used, 250);
}

// Real keys and clicks from the X server, and the game's timer, come in while
// a script waits; each way of ending the run ends the wait with it.
TEST_F(ScriptedGame, AWaitAnswersThePlayerAndEndsWithTheRun)
{
    const struct {
        const char* name;
        std::function<void(GameWindow&)> end;
    } cases[] = {
        {"closing the window", [](GameWindow& game) { game.close(); }},
        {"the game's Quit", [](GameWindow& game) { game.HandleDoMenu(3); }},
        {"the editor's Stop", [](GameWindow& game) { game.session().CloseUpGame(true); }},
    };
    cardScript(1, kOpenCard, lines({"ON TIMER 1", "  LET beats = beats + 1", "END TIMER"}));
    cardScript(1, kKeyDown, "LET keys = keys + 1");
    cardScript(1, kMouseDown, "LET clicks = clicks + 1");
    // A year of ticks: only the end of the run ends this wait.
    globalScript(kNewCommand, lines({"LET waiting = 1", "WAIT 2000000000", "LET after = 1"}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(start(), nullptr);
        ASSERT_TRUE(exposed(window));
        ASSERT_TRUE(XInput::focus(QString::number(window->winId())));
        const QPoint onCanvas = window->VXGLCanvas1->mapToGlobal(QPoint(5, 5));
        const QPointer<GameWindow> game = window;
        // Steps taken from inside the wait, without an event loop of their
        // own: what comes in is taken by the wait's.
        int step = 0;
        int turns = 0;
        QTimer steps;
        QObject::connect(&steps, &QTimer::timeout, [&] {
            if (!game || number("waiting") != 1)
                return;
            // As long as eventually waits: what has not come by then never comes.
            if (++turns == 3000) {
                ADD_FAILURE() << "keys " << number("keys") << ", clicks " << number("clicks") << ", beats "
                              << number("beats");
                game->session().CloseUpGame(true);
                return;
            }
            if (step == 0) {
                step = 1;
                EXPECT_TRUE(XInput::xdotool({QStringLiteral("key"), QStringLiteral("a")}));
                EXPECT_TRUE(XInput::clickAt(onCanvas));
                // The pointer goes where no later window opens under it.
                const QPoint corner = QGuiApplication::primaryScreen()->geometry().bottomRight();
                EXPECT_TRUE(XInput::xdotool(
                    {QStringLiteral("mousemove"), QString::number(corner.x()), QString::number(corner.y())}));
            } else if (step == 1 && number("keys") >= 1 && number("clicks") >= 1 && number("beats") >= 2) {
                step = 2;
                c.end(*game);
            }
        });
        steps.start(10);
        window->HandleDoMenu(0);
        steps.stop();
        EXPECT_EQ(step, 2);
        ASSERT_TRUE(ended());
        EXPECT_EQ(number("after"), 0);
    }
}

} // namespace
