#include "framework/core/modalloop.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace {
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : loop_(loop) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A spontaneous hide is the window system minimising the window.
        if (event->type() == QEvent::Hide && !event->spontaneous())
            loop_.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& loop_;
};

// The windows waited on, innermost last.
QList<QPointer<QWidget>>& waited()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}

class Waiting {
public:
    explicit Waiting(QWidget* window) : window_(window) { waited().append(window_); }
    ~Waiting() { waited().removeOne(window_); }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;

private:
    QPointer<QWidget> window_;
};

void closeOpen(QWidget* window)
{
    if (window && window->isVisible())
        window->close();
}
}

void ModalLoop::run(QWidget* window)
{
    QPointer<QWidget> guard(window);
    QEventLoop loop;
    HideWatcher watcher(loop);
    window->installEventFilter(&watcher);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    const Waiting waiting(window);
    window->show();
    if (guard && guard->isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (guard)
        guard->removeEventFilter(&watcher);
}

int ModalLoop::exec(QDialog* dialog)
{
    const Waiting waiting(dialog);
    return dialog->exec();
}

void ModalLoop::closeAll()
{
    // A close may delete a window, or end a wait, under this loop.
    const QList<QPointer<QWidget>> windows = waited();
    for (auto window = windows.crbegin(); window != windows.crend(); ++window) {
        if (!*window)
            continue;
        QList<QPointer<QWidget>> over;
        for (QWidget* child : (*window)->findChildren<QWidget*>()) {
            if (child->isWindow() && child->isModal())
                over.prepend(child);
        }
        for (const QPointer<QWidget>& child : over)
            closeOpen(child);
        closeOpen(*window);
    }
}
