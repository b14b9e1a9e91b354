#include "framework/core/framework.h"

#include "framework/core/application.h"
#include "framework/core/cursorservices.h"
#include "framework/windows/window.h"

#include <QCoreApplication>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace {
int paintDepth = 0;
int modalDepth = 0;
constexpr qint64 yieldIntervalMs = 5;

// A cheap clock: a few milliseconds of resolution is all the throttle needs.
qint64 coarseMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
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
    QCoreApplication::processEvents(flags);
    lastPass = coarseMilliseconds();
}
}

void Framework::yield()
{
    pass(QEventLoop::ExcludeUserInputEvents);
}

void Framework::yieldWithInput()
{
    pass(modalDepth > 0 ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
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
    static const qint64 start = coarseMilliseconds();
    return int32_t((coarseMilliseconds() - start) * 60 / 1000);
}

bool Framework::painting()
{
    return paintDepth > 0;
}

Framework::PaintScope::PaintScope() { ++paintDepth; }
Framework::PaintScope::~PaintScope() { --paintDepth; }

Framework::ModalScope::ModalScope() { ++modalDepth; }
Framework::ModalScope::~ModalScope() { --modalDepth; }

bool Framework::modalBusy()
{
    return modalDepth > 0;
}
