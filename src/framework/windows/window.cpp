#include "framework/windows/window.h"

#include "framework/dialogs/dialogowner.h"
#include "framework/core/framework.h"
#include "framework/windows/transientfor.h"
#include "framework/windows/windowplacement.h"
#include "framework/windows/windowregistry.h"

#include <QCloseEvent>

namespace {
// A palette's title bar holds its title and a close box only, so a window
// manager leaves the narrow title room to be read.
Qt::WindowFlags frameFlags(Window::FrameKind kind)
{
    if (kind == Window::FrameKind::FloatingPalette)
        return Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    return Qt::Window;
}

Window* owningWindow(QObject* receiver)
{
    while (receiver && !receiver->isWidgetType())
        receiver = receiver->parent();
    return receiver ? qobject_cast<Window*>(static_cast<QWidget*>(receiver)->window()) : nullptr;
}

Window::Handling* innermostHandling = nullptr;
}

Window::Window(FrameKind kind, QWidget* parent) : QWidget(parent, frameFlags(kind)), frameKind_(kind)
{
    setAttribute(Qt::WA_DeleteOnClose);
    if (modal())
        setWindowModality(Qt::ApplicationModal);
    if (kind == FrameKind::ModalBox || kind == FrameKind::PlainBox)
        setWindowFlag(Qt::FramelessWindowHint);
    WindowRegistry::add(this);
}

Window::~Window()
{
    Q_ASSERT_X(holds_ == 0, "Window", "deleted while its code runs");
    WindowRegistry::remove(this);
}

Window::Hold::Hold(Window* window) : window_(window)
{
    if (window_)
        ++window_->holds_;
}

Window::Hold::~Hold()
{
    if (window_)
        window_->release();
}

void Window::release()
{
    if (--holds_ > 0 || !deleteWhenReleased_)
        return;
    deleteWhenReleased_ = false;
    deleteLater();
}

Window::Handling::Handling(QObject* receiver) : Handling(owningWindow(receiver)) {}

Window::Handling::Handling(Window* window) : hold_(window), window_(window), outer_(innermostHandling)
{
    innermostHandling = this;
}

Window::Handling::~Handling()
{
    innermostHandling = outer_;
}

bool Window::modal() const
{
    return frameKind_ == FrameKind::MovableModal || frameKind_ == FrameKind::ModalBox || frameKind_ == FrameKind::Sheet;
}

bool Window::handlerHeld()
{
    return !innermostHandling || !innermostHandling->window_ || innermostHandling->window_->held();
}

bool Window::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (modal())
            owner_ = DialogOwner::current(this);
        WindowPlacement::placeUnmoved(this);
        WindowRegistry::bringToFront(this);
        break;
    case QEvent::WindowActivate:
        WindowRegistry::bringToFront(this);
        break;
    case QEvent::Hide:
        // A spontaneous hide is the window system minimising the window.
        if (modal() && !event->spontaneous())
            DialogOwner::giveBackKeyboard(std::exchange(owner_, nullptr));
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void Window::setVisible(bool visible)
{
    if (visible && closed_)
        return;
    const bool shows = visible && !isVisible();
    QWidget::setVisible(visible);
    // The window system's show has just forgotten it.
    if (shows)
        declareKeptInFront();
}

void Window::setKeptInFrontOf(QWidget* behind)
{
    keptInFrontOf_ = behind;
    if (isVisible())
        declareKeptInFront();
}

void Window::declareKeptInFront()
{
    const QWidget* behind = keptInFrontOf_ ? keptInFrontOf_.data() : owner_.data();
    if (behind && isVisible())
        TransientFor::declare(*this, *behind);
}

void Window::closeEvent(QCloseEvent* event)
{
    // A close under the code of an earlier one closes nothing twice.
    if (closed_) {
        event->accept();
        return;
    }
    bool keepOpen = false;
    Framework::guard([&] { keepOpen = CancelClose(); });
    if (keepOpen) {
        event->ignore();
        return;
    }
    Framework::guard([&] { Close(); });
    event->accept();
    closed_ = true;
    // Closed under its own code: the last hold deletes it.
    if (holds_ > 0 && testAttribute(Qt::WA_DeleteOnClose)) {
        setAttribute(Qt::WA_DeleteOnClose, false);
        deleteWhenReleased_ = true;
    }
    // Closed for good: no longer an open window, even before its deletion runs.
    WindowRegistry::remove(this);
}
