#include "support/closeinyield.h"

#include "support/eventually.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>

CloseInYield::CloseInYield(std::function<Window*()> target) : target_(std::move(target))
{
}

void CloseInYield::during(const std::function<void()>& operation)
{
    // Past the yields' throttle, so that the operation's first yield makes a pass.
    QThread::msleep(20);
    armNextPass();
    running_ = true;
    operation();
    (void)eventually([this] { return asked_; });
    running_ = false;
}

void CloseInYield::armNextPass()
{
    QTimer::singleShot(0, this, [this] { fire(); });
}

void CloseInYield::fire()
{
    if (asked_ || !running_)
        return;
    Window* target = target_();
    if (!target || !target->held()) {
        armNextPass();
        return;
    }
    asked_ = true;
    window_ = target;
    target->installEventFilter(this);
    target->close();
}

bool CloseInYield::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Close)
        closed_ = true;
    return QObject::eventFilter(watched, event);
}
