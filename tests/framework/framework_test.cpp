#include "framework/core/cursorservices.h"
#include "framework/core/framework.h"
#include "support/eventually.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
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
    const int paintsBefore = widget.paints;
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
        Framework::ModalScope inner;
        EXPECT_TRUE(Framework::modalBusy());
    }
    EXPECT_FALSE(Framework::modalBusy());
}
}
