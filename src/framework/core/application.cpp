/*
 * Carries the application from start to exit. Construction makes the object the current
 * application, Run opens it inside the event loop, and Quit asks before it leaves that loop.
 * Start, document and activation events go through Framework::guard; Quit calls its events
 * directly, so their exceptions reach its caller.
 */
#include "framework/core/application.h"

#include "framework/files/folderitem.h"
#include "framework/core/framework.h"
#include "framework/core/runtime.h"

#include <QGuiApplication>
#include <QTimer>

namespace {
Application* theApplication = nullptr;
}

Application::Application()
{
    theApplication = this;
    QCoreApplication* const qt = QCoreApplication::instance();
    // Without a Qt application object both casts give null and nothing is connected, so that
    // object has to exist first.
    if (auto* runtime = qobject_cast<Runtime*>(qt))
        runtime->setApplication(this);
    if (auto* gui = qobject_cast<QGuiApplication*>(qt)) {
        connect(gui, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) { applicationStateChanged(state); });
    }
}

Application::~Application()
{
    // A later Application may have taken this place, and its pointer must stay.
    if (theApplication == this)
        theApplication = nullptr;
}

Application* Application::current()
{
    return theApplication;
}

int Application::Run()
{
    // Fires once the loop runs, so a Quit from Event_Open can end it; an exit before exec() would
    // have no effect.
    QTimer::singleShot(0, this, [this] { Framework::guard([this] { Event_Open(); }); });
    return QCoreApplication::exec();
}

bool Application::Quit(int status)
{
    // A nested call gets false while the question is open, and true once quitting has begun.
    if (quitting_ || askingToQuit_)
        return quitting_;
    askingToQuit_ = true;
    bool cancelled = false;
    try {
        cancelled = Event_CancelClose();
    } catch (...) {
        // Otherwise every later Quit would return false without asking.
        askingToQuit_ = false;
        throw;
    }
    askingToQuit_ = false;
    if (cancelled)
        return false;
    // Set before Event_Close, so that a Quit made there returns true at once.
    quitting_ = true;
    Event_Close();
    QCoreApplication::exit(status);
    return true;
}

bool Application::handleUnhandledException(const std::exception& error)
{
    // An error raised while the handler runs is reported as unhandled instead of entering it
    // again.
    if (inExceptionHandler_)
        return false;
    inExceptionHandler_ = true;
    bool handled = false;
    try {
        handled = Event_UnhandledException(error);
    } catch (...) {
        handled = false;
    }
    inExceptionHandler_ = false;
    return handled;
}

void Application::deliverOpenDocument(const FolderItem& file)
{
    Framework::guard([&] { Event_OpenDocument(file); });
}

void Application::applicationStateChanged(Qt::ApplicationState state)
{
    const bool active = state == Qt::ApplicationActive;
    // Going from inactive to hidden leaves active false, so no second Event_Deactivate follows.
    if (active == active_)
        return;
    active_ = active;
    Framework::guard([&] {
        if (active)
            Event_Activate();
        else
            Event_Deactivate();
    });
}
