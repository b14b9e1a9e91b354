#include "framework/core/application.h"
#include "framework/core/runtimeexception.h"
#include "framework/core/timer.h"

#include <QCoreApplication>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Ends a loop that hangs with the given status; gone with the test, so it
// never fires into a later one.
class LoopDeadline {
public:
    explicit LoopDeadline(int status)
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [status] { QCoreApplication::exit(status); });
        timer_.start(5000);
    }

private:
    QTimer timer_;
};

class RecordingApplication : public Application {
public:
    bool cancelQuit = false;
    int cancelCloseCalls = 0;
    int closeCalls = 0;
    int opened = 0;
    QStringList unhandled;
    QStringList order;
    std::function<void()> afterCancelClose;

protected:
    void Event_Open() override { ++opened; }
    bool Event_CancelClose() override
    {
        ++cancelCloseCalls;
        order << QStringLiteral("CancelClose");
        if (afterCancelClose)
            afterCancelClose();
        return cancelQuit;
    }
    void Event_Close() override
    {
        ++closeCalls;
        order << QStringLiteral("Close");
    }
    bool Event_UnhandledException(const std::exception& error) override
    {
        unhandled << QString::fromUtf8(error.what());
        return true;
    }
};

TEST(ApplicationEvents, ExceptionInTimerActionReachesHandlerOnceAndTimerGoesOn)
{
    RecordingApplication app;
    Timer timer;
    int fired = 0;
    timer.setAction([&] {
        ++fired;
        if (fired == 1)
            throw NilObjectException(QStringLiteral("first tick"));
        if (fired == 3)
            QCoreApplication::exit(0);
    });
    timer.setPeriod(1);
    timer.setMode(Timer::Mode::Multiple);
    LoopDeadline deadline(1);
    ASSERT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(app.unhandled, QStringList{QStringLiteral("first tick")});
}

TEST(ApplicationEvents, ExceptionEscapingAQtSlotReachesHandler)
{
    RecordingApplication app;
    QTimer::singleShot(0, [] { throw OutOfBoundsException(QStringLiteral("slot")); });
    // Queued after the throwing slot, so it runs once that one has.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    LoopDeadline deadline(1);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(app.unhandled, QStringList{QStringLiteral("slot")});
}

TEST(ApplicationEvents, SingleTimerFiresOnceAndTurnsOff)
{
    Timer timer;
    int fired = 0;
    timer.setAction([&] { ++fired; });
    timer.setPeriod(0);
    timer.setMode(Timer::Mode::Single);
    // Another zero-period timer: by its third tick, a timer still running
    // would have fired again.
    Timer probe;
    int ticks = 0;
    probe.setAction([&] {
        if (++ticks == 3)
            QCoreApplication::exit(0);
    });
    probe.setPeriod(0);
    probe.setMode(Timer::Mode::Multiple);
    LoopDeadline deadline(1);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timer.mode(), Timer::Mode::Off);
}

TEST(ApplicationQuit, CancelCloseTrueKeepsRunning)
{
    RecordingApplication app;
    app.cancelQuit = true;
    EXPECT_FALSE(app.Quit());
    EXPECT_EQ(app.cancelCloseCalls, 1);
    EXPECT_EQ(app.closeCalls, 0);
    EXPECT_FALSE(app.quitting());
}

TEST(ApplicationQuit, CloseFollowsCancelCloseAndEndsTheLoop)
{
    RecordingApplication app;
    QTimer::singleShot(0, [&] { app.Quit(7); });
    LoopDeadline deadline(1);
    EXPECT_EQ(app.Run(), 7);
    EXPECT_EQ(app.opened, 1);
    EXPECT_EQ(app.order, (QStringList{QStringLiteral("CancelClose"), QStringLiteral("Close")}));
    EXPECT_TRUE(app.quitting());
}

TEST(ApplicationQuit, WindowSystemQuitTakesTheQuitSequence)
{
    RecordingApplication app;
    app.cancelQuit = true;
    // Once the quit is refused the loop must still be running to take this exit.
    app.afterCancelClose = [] { QTimer::singleShot(0, [] { QCoreApplication::exit(3); }); };
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    LoopDeadline deadline(1);
    EXPECT_EQ(QCoreApplication::exec(), 3);
    EXPECT_EQ(app.cancelCloseCalls, 1);
    EXPECT_EQ(app.closeCalls, 0);
}
}
