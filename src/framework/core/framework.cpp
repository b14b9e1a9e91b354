#include "framework/core/framework.h"

#include "framework/core/application.h"
#include "framework/core/cursorservices.h"
#include "framework/windows/window.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace {
int paintDepth = 0;
// Passes of yield() under way.
int yieldDepth = 0;
// Processor time of the program's thread spent in the outermost passes of
// yield(), and when the one under way began, in microseconds.
qint64 passedMicroseconds = 0;
qint64 passBegan = 0;
// The event loops running as the outermost pass began.
int passLoopLevel = 0;
int modalDepth = 0;
constexpr qint64 yieldIntervalMs = 5;
// A wait wakes at least this often while the wait cursor is on, so that the
// cursor's idle check never finds it idle.
constexpr qint64 busyRefreshMs = CursorServices::IdleMilliseconds - 10;

// A cheap clock: a few milliseconds of resolution is all the throttle needs.
qint64 coarseMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

qint64 threadMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

// Where the tick clock starts: its first reading.
qint64 tickClockStart()
{
    static const qint64 start = coarseMilliseconds();
    return start;
}

// Milliseconds until the tick clock reads the tick.
qint64 millisecondsUntil(int32_t tick)
{
    const qint64 due = tickClockStart() + (qint64(tick) * 1000 + 59) / 60;
    return due - coarseMilliseconds();
}

QEventLoop::ProcessEventsFlags gameFlags()
{
    return modalDepth > 0 ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents;
}

// Input that a pass without input read from the window system waits in Qt's
// queue, and the event loop sleeps on it until something else wakes it: a
// key or a close would wait for the next key. Woken, the next turn that
// takes input takes it.
void wakeForHeldInput()
{
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

// One throttled pass of the event loop. The window whose handler yields must
// be held: what the pass lets in may close it.
void pass(QEventLoop::ProcessEventsFlags flags)
{
    if (paintDepth > 0 || !QCoreApplication::instance())
        return;
    Q_ASSERT_X(Window::handlerHeld(), "Framework::yield", "a window's handler yields without holding it");
    static qint64 lastPass = 0;
    const qint64 now = coarseMilliseconds();
    if (now - lastPass < yieldIntervalMs)
        return;
    CursorServices::noteBusy();
    if (++yieldDepth == 1) {
        passBegan = threadMicroseconds();
        passLoopLevel = QThread::currentThread()->loopLevel();
    }
    const auto passed = qScopeGuard([] {
        if (--yieldDepth == 0)
            passedMicroseconds += threadMicroseconds() - passBegan;
    });
    QCoreApplication::processEvents(flags);
    if (flags.testFlag(QEventLoop::ExcludeUserInputEvents))
        wakeForHeldInput();
    lastPass = coarseMilliseconds();
}
}

void Framework::yield()
{
    pass(QEventLoop::ExcludeUserInputEvents);
}

void Framework::yieldWithInput()
{
    pass(gameFlags());
}

void Framework::waitWithInput(int32_t tick)
{
    const qint64 remaining = millisecondsUntil(tick);
    if (remaining <= 0)
        return;
    if (paintDepth > 0 || !QCoreApplication::instance()) {
        // No event may run now: nothing can end the wait early.
        QThread::msleep(quint64(remaining));
        return;
    }
    Q_ASSERT_X(Window::handlerHeld(), "Framework::waitWithInput", "a window's handler waits without holding it");
    CursorServices::noteBusy();
    // The coarse clock may lag the timer by a few milliseconds: the caller
    // then waits again, a millisecond at a time.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(int(std::clamp<qint64>(remaining, 1, CursorServices::automaticWaitCursor() ? busyRefreshMs : INT32_MAX)));
    QCoreApplication::processEvents(gameFlags() | QEventLoop::WaitForMoreEvents);
}

void Framework::guard(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        reportUnhandled(std::current_exception());
    }
}

void Framework::reportUnhandled(std::exception_ptr error)
{
    Application* app = Application::current();
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        if (app && app->handleUnhandledException(e))
            return;
        std::fprintf(stderr, "Unhandled exception: %s\n", e.what());
    } catch (...) {
        const std::runtime_error unknown("unknown exception");
        if (app && app->handleUnhandledException(unknown))
            return;
        std::fprintf(stderr, "Unhandled exception of unknown type\n");
    }
}

int32_t Framework::ticks()
{
    return int32_t((coarseMilliseconds() - tickClockStart()) * 60 / 1000);
}

bool Framework::painting()
{
    return paintDepth > 0;
}

bool Framework::yielding()
{
    // A dialog that a pass opened runs a loop of its own, which waits.
    return yieldDepth > 0 && QThread::currentThread()->loopLevel() == passLoopLevel;
}

int64_t Framework::workMicroseconds()
{
    return (yieldDepth > 0 ? passBegan : threadMicroseconds()) - passedMicroseconds;
}

Framework::PaintScope::PaintScope() { ++paintDepth; }
Framework::PaintScope::~PaintScope() { --paintDepth; }

Framework::ModalScope::ModalScope() { ++modalDepth; }
Framework::ModalScope::~ModalScope()
{
    // The waits of the scope kept input out, asleep.
    if (--modalDepth == 0)
        wakeForHeldInput();
}

bool Framework::modalBusy()
{
    return modalDepth > 0;
}
