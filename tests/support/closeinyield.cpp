/*
 * A zero-delay timer re-arms itself until it fires while the target is held, then closes the
 * target from there. Meanwhile an application-wide event filter sleeps out the yields' throttle,
 * at most once between two firings of the timer. during() starts and stops both.
 */
#include "support/closeinyield.h"

#include "support/eventually.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>
#include <time.h>

namespace {
// Past the yields' throttle, read on the clock the throttle reads.
constexpr long throttleWaitMs = 10;

long coarseMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return long(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}
}

CloseInYield::CloseInYield(std::function<Window*()> target) : target_(std::move(target))
{
}

void CloseInYield::during(const std::function<void()>& operation)
{
    // Past the yields' throttle, so that the operation's first yield makes a pass.
    QThread::msleep(20);
    armNextPass();
    running_ = true;
    QCoreApplication::instance()->installEventFilter(this);
    operation();
    (void)eventually([this] { return asked_; });
    QCoreApplication::instance()->removeEventFilter(this);
    running_ = false;
}

void CloseInYield::waitOutThrottle()
{
    if (asked_ || waited_)
        return;
    Window* target = target_();
    if (!target || !target->held())
        return;
    waited_ = true;
    const long start = coarseMilliseconds();
    // The coarse clock moves in ticks: with 4 ms ticks from 1000 it reads 1008, then 1012, which
    // ends the wait.
    while (coarseMilliseconds() - start < throttleWaitMs)
        QThread::msleep(1);
}

void CloseInYield::armNextPass()
{
    QTimer::singleShot(0, this, [this] { fire(); });
}

void CloseInYield::fire()
{
    // A timer still pending when during() ends stops here and is not armed again.
    if (asked_ || !running_)
        return;
    waited_ = false;
    Window* target = target_();
    if (!target || !target->held()) {
        armNextPass();
        return;
    }
    // Set before close(), whose events come back through eventFilter at once and must find asked_
    // and window_ ready.
    asked_ = true;
    window_ = target;
    target->installEventFilter(this);
    target->close();
}

bool CloseInYield::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Close)
        closed_ = true;
    if (running_ && watched != this)
        waitOutThrottle();
    return QObject::eventFilter(watched, event);
}
