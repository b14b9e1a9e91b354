#include "player/gameeventrouter.h"

#include "framework/framework.h"
#include "framework/keytext.h"
#include "gl/vxglcanvas.h"
#include "player/gamewindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

GameEventRouter::GameEventRouter(GameWindow* window) : QObject(window), window_(window)
{
    window->installEventFilter(this);
    for (QWidget* area : {window->content(), static_cast<QWidget*>(window->VXGLCanvas1)}) {
        area->setMouseTracking(true);
        area->installEventFilter(this);
    }
    for (int i = 0; i < GameWindow::ButtonCount; ++i) {
        connect(window->GameButton(size_t(i)), &QPushButton::clicked, this, [this, i] {
            if (window_)
                window_->GameButton_Action(i);
        });
    }
}

namespace {
bool routed(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::Move:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return true;
    default:
        return false;
    }
}
}

bool GameEventRouter::eventFilter(QObject* watched, QEvent* event)
{
    // Only the routed kinds look at the window: the others also arrive while it is destroyed.
    if (!routed(event->type()) || !window_)
        return false;
    GameWindow* window = window_;
    bool handled = false;
    if (watched == window) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const QByteArray key = KeyText::fromEvent(*static_cast<QKeyEvent*>(event));
            if (key.isEmpty())
                break;
            Framework::guard([&] { handled = window->Event_KeyDown(key); });
            break;
        }
        case QEvent::Enter:
            Framework::guard([&] { window->Event_MouseEnter(); });
            break;
        case QEvent::Leave:
            Framework::guard([&] { window->Event_MouseExit(); });
            break;
        case QEvent::Move:
            Framework::guard([&] { window->Event_Moved(); });
            break;
        default:
            break;
        }
        return handled;
    }
    if (watched == window->content() || watched == window->VXGLCanvas1)
        return routeMouse(static_cast<QWidget*>(watched), event);
    return false;
}

bool GameEventRouter::routeMouse(QWidget* source, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    GameWindow* window = window_;
    const QPoint at = source->mapTo(window->content(), mouse->position().toPoint());
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (mouse->button() != Qt::LeftButton)
            return false;
        pressTaken_ = false;
        Framework::guard([&] { pressTaken_ = window->Event_MouseDown(at.x(), at.y()); });
        return true;
    case QEvent::MouseMove:
        if (mouse->buttons() == Qt::NoButton)
            Framework::guard([&] { window->Event_MouseMove(at.x(), at.y()); });
        else if (pressTaken_)
            Framework::guard([&] { window->Event_MouseDrag(at.x(), at.y()); });
        return true;
    default:
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (pressTaken_) {
            pressTaken_ = false;
            Framework::guard([&] { window->Event_MouseUp(at.x(), at.y()); });
        }
        return true;
    }
}
