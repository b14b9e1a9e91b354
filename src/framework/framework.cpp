/*
 * Lets long work keep the event loop alive and gives exceptions from handlers one place to end.
 * Two depth counters, raised and lowered by scope objects, tell yield whether to do nothing or to
 * hold back user input.
 */
#include "framework/framework.h"

#include "framework/application.h"
#include "framework/cursorservices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <stdexcept>

namespace {
int paintDepth = 0;
int modalDepth = 0;
constexpr qint64 yieldIntervalNs = 5'000'000;
}

void Framework::yield()
{
    if (paintDepth > 0 || !QCoreApplication::instance())
        return;
    static QElapsedTimer sinceLastPass;
    // At most one pass in 5 ms, counted from the end of the last; the first call passes, as the
    // timer has not started.
    if (sinceLastPass.isValid() && sinceLastPass.nsecsElapsed() < yieldIntervalNs)
        return;
    CursorServices::noteBusy();
    QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents;
    if (modalDepth > 0)
        flags |= QEventLoop::ExcludeUserInputEvents;
    QCoreApplication::processEvents(flags);
    sinceLastPass.start();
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
        // Rethrowing recovers the exception's type, so its message can be read.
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

bool Framework::painting()
{
    return paintDepth > 0;
}

// A count rather than a flag, so that leaving a nested scope does not end the outer one.
Framework::PaintScope::PaintScope() { ++paintDepth; }
Framework::PaintScope::~PaintScope() { --paintDepth; }

Framework::ModalScope::ModalScope() { ++modalDepth; }
Framework::ModalScope::~ModalScope() { --modalDepth; }

bool Framework::modalBusy()
{
    return modalDepth > 0;
}
