/*
 * Drives the framework's cooperative event handling from within a test: yielding, waiting for a
 * tick, the work clock and the modal guard. The yield tests queue an event or a zero timer, call
 * Framework::yield in a bounded loop and look at what got through. CountingObject and
 * YieldingWidget share one integer of the test through a bare pointer, so that pointer must be set
 * before an event or a paint reaches them.
 */
#include "framework/core/cursorservices.h"
#include "framework/core/framework.h"
#include "support/eventually.h"
#include "support/threadwork.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPainter>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// Yields fifty times inside its own paint and adds up how far the shared counter moved meanwhile,
// so a single event let through shows as a nonzero sum.
class YieldingWidget : public QWidget {
public:
    int paints = 0;
    int eventsSeenDuringPaint = 0;
    int* counter = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        const int before = *counter;
        for (int i = 0; i < 50; ++i)
            Framework::yield();
        eventsSeenDuringPaint += *counter - before;
        QPainter(this).fillRect(rect(), Qt::white);
    }
};

class CountingObject : public QObject {
public:
    int* counter = nullptr;

protected:
    bool event(QEvent* e) override
    {
        // Only User events count. The rest go on to QObject, so ordinary object events do not
        // disturb the number.
        if (e->type() == QEvent::User) {
            ++*counter;
            return true;
        }
        return QObject::event(e);
    }
};

TEST(FrameworkYield, NeverRunsEventsInsideAPaint)
{
    int delivered = 0;
    CountingObject target;
    target.counter = &delivered;
    YieldingWidget widget;
    widget.counter = &delivered;
    widget.resize(40, 40);
    widget.show();
    ASSERT_TRUE(exposed(&widget));
    // Showing the widget may have painted it already, so the later check compares against this
    // count, not against zero.
    const int paintsBefore = widget.paints;
    // These five events are still pending when repaint() calls paintEvent synchronously. A yield
    // that ran them there would raise eventsSeenDuringPaint.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    widget.repaint();
    EXPECT_GT(widget.paints, paintsBefore);
    EXPECT_EQ(widget.eventsSeenDuringPaint, 0);
    EXPECT_FALSE(Framework::painting());
}

TEST(FrameworkYield, RunsPostedEventsOutsideAPaint)
{
    int delivered = 0;
    CountingObject target;
    target.counter = &delivered;
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    for (int i = 0; i < 1000 && delivered == 0; ++i) {
        Framework::yield();
        QThread::usleep(100);
    }
    EXPECT_EQ(delivered, 1);
}

TEST(FrameworkWork, CountsTheWorkOfTheLoopThatYieldsNotTheEventsOfItsPassesNorItsSleep)
{
    bool delivered = false;
    // The callback runs inside a pass of yield and burns 30 ms there. The clock may grow by less
    // than 20 ms over the whole loop, so that work cannot have been counted.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(Framework::yielding());
        workFor(30'000);
        delivered = true;
    });
    const int64_t before = Framework::workMicroseconds();
    for (int i = 0; i < 1000 && !delivered; ++i) {
        Framework::yield();
        QThread::usleep(100);
    }
    ASSERT_TRUE(delivered);
    const int64_t yielded = Framework::workMicroseconds();
    EXPECT_LT(yielded - before, 20'000);
    // The clock is no wall clock: 50 ms asleep must add less than 20 ms, while the 30 ms of work
    // after it must count in full.
    QThread::msleep(50);
    const int64_t slept = Framework::workMicroseconds();
    EXPECT_LT(slept - yielded, 20'000);
    workFor(30'000);
    EXPECT_GE(Framework::workMicroseconds() - slept, 30'000);
}

TEST(FrameworkYield, ADialogsLoopThatAPassRunsIsNoPartOfTheYield)
{
    bool ran = false;
    // Starts as true so that the false expected at the end proves the inner timer really ran.
    bool yieldingInside = true;
    QTimer::singleShot(0, [&] {
        QEventLoop dialog;
        QTimer::singleShot(0, [&] {
            yieldingInside = Framework::yielding();
            dialog.quit();
        });
        dialog.exec();
        // Once the nested loop has returned, the outer pass of yield is still under way.
        EXPECT_TRUE(Framework::yielding());
        ran = true;
    });
    for (int i = 0; i < 1000 && !ran; ++i) {
        Framework::yield();
        QThread::usleep(100);
    }
    ASSERT_TRUE(ran);
    EXPECT_FALSE(yieldingInside);
    EXPECT_FALSE(Framework::yielding());
}

// A spinning wait would take a pass per millisecond or more; a sleeping one
// wakes only for what comes in and for its end.
TEST(FrameworkWait, SleepsUntilItsTickAndLetsEventsAndTimersIn)
{
    const bool cursorWasOn = CursorServices::automaticWaitCursor();
    CursorServices::setAutomaticWaitCursor(false);
    int delivered = 0;
    CountingObject target;
    target.counter = &delivered;
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    bool fired = false;
    QTimer::singleShot(100, [&] { fired = true; });
    constexpr int32_t waited = 30;
    const int32_t end = Framework::ticks() + waited;
    int passes = 0;
    // The wait may return early for an event or a timer, hence the loop until the tick is reached.
    while (Framework::ticks() < end) {
        Framework::waitWithInput(end);
        ++passes;
    }
    CursorServices::setAutomaticWaitCursor(cursorWasOn);
    EXPECT_EQ(delivered, 1);
    EXPECT_TRUE(fired);
    EXPECT_LT(passes, waited);
}

TEST(FrameworkGuard, ModalScopeNests)
{
    EXPECT_FALSE(Framework::modalBusy());
    {
        Framework::ModalScope outer;
        // Two scopes overlap here. The busy state must hold with both alive and be gone after both
        // have ended.
        Framework::ModalScope inner;
        EXPECT_TRUE(Framework::modalBusy());
    }
    EXPECT_FALSE(Framework::modalBusy());
}
}
