#include "framework/core/runtime.h"

#include "framework/clipboard/clipboardformats.h"
#include "framework/clipboard/otherprogramdrag.h"
#include "framework/core/application.h"
#include "framework/core/cancelchord.h"
#include "framework/files/folderitem.h"
#include "framework/core/framework.h"
#include "framework/controls/fieldpaste.h"
#include "framework/windows/blockedclosefilter.h"
#include "framework/windows/menustyle.h"
#include "framework/windows/window.h"

#include <QFileOpenEvent>
#include <QStyle>
#include <QThread>

Runtime::Runtime(int& argc, char** argv) : QApplication(argc, argv)
{
    setQuitOnLastWindowClosed(false);
    setStyle(new MenuStyle(style()->name()));
    ClipboardFormats::watch();
    OtherProgramDrag::watch();
    BlockedCloseFilter::watch();
    FieldPaste::watchDrops();
}

bool Runtime::notify(QObject* receiver, QEvent* event)
{
    // What follows keeps the program's thread's windows and state: the events
    // of other threads (the sound device's), and those of an object moving to
    // another thread, pass untouched.
    if (QThread::currentThread() != thread() || event->type() == QEvent::ThreadChange)
        return QApplication::notify(receiver, event);
    try {
        if (event->type() == QEvent::DeferredDelete)
            return QApplication::notify(receiver, event);
        if (CancelChord::withhold(*event))
            return event->isAccepted();
        const Window::Handling handling(receiver);
        OtherProgramDrag::answerAsCopy(*event);
        if (FieldPaste::take(receiver, *event))
            return true;
        switch (event->type()) {
        case QEvent::Paint:
        case QEvent::UpdateRequest: {
            Framework::PaintScope painting;
            return QApplication::notify(receiver, event);
        }
        default:
            return QApplication::notify(receiver, event);
        }
    } catch (...) {
        Framework::reportUnhandled(std::current_exception());
        return false;
    }
}

void Runtime::setApplication(Application* application)
{
    application_ = application;
}

bool Runtime::event(QEvent* event)
{
    Application* app = application_;
    if (app && event->type() == QEvent::Quit) {
        Framework::guard([app] { app->Quit(0); });
        return true;
    }
    if (app && event->type() == QEvent::FileOpen) {
        app->deliverOpenDocument(FolderItem(static_cast<QFileOpenEvent*>(event)->file()));
        return true;
    }
    return QApplication::event(event);
}
