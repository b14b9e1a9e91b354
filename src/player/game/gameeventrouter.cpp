#include "player/game/gameeventrouter.h"

#include "framework/core/framework.h"
#include "framework/core/keytext.h"
#include "gl/vxglcanvas.h"
#include "player/game/gamewindow.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

GameEventRouter::GameEventRouter(GameWindow* window) : QObject(window), window_(window)
{
    window->installEventFilter(this);
    // While the window itself has the keyboard (no text field on the card), a
    // dead key composes its letter there too.
    window->setAttribute(Qt::WA_InputMethodEnabled);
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
    case QEvent::InputMethod:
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
        case QEvent::InputMethod:
            // A letter composed with a dead key comes as an input method's
            // text: each of its characters is a key.
            for (const QByteArray& key : KeyText::fromCommit(static_cast<QInputMethodEvent*>(event)->commitString())) {
                if (!window_)
                    break;
                Framework::guard([&] { window->Event_KeyDown(key); });
            }
            handled = true;
            break;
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
    if (type != QEvent::MouseMove && mouse->button() != Qt::LeftButton)
        return false;
    // The second press of a double click comes as the double click.
    const Mouse taken{type == QEvent::MouseButtonDblClick ? QEvent::MouseButtonPress : type,
                      source->mapTo(window_->content(), mouse->position().toPoint()), mouse->buttons() != Qt::NoButton};
    if (pressing_ || delivering_) {
        held_.push_back(taken);
        return true;
    }
    deliver(taken);
    delivering_ = true;
    while (!held_.empty() && window_) {
        const Mouse next = held_.front();
        held_.pop_front();
        deliver(next);
    }
    held_.clear();
    delivering_ = false;
    return true;
}

void GameEventRouter::deliver(const Mouse& mouse)
{
    GameWindow* window = window_;
    if (!window)
        return;
    const QPoint at = mouse.at;
    switch (mouse.type) {
    case QEvent::MouseButtonPress:
        pressTaken_ = false;
        pressing_ = true;
        Framework::guard([&] { pressTaken_ = window->Event_MouseDown(at.x(), at.y()); });
        pressing_ = false;
        break;
    case QEvent::MouseMove:
        if (!mouse.buttonDown)
            Framework::guard([&] { window->Event_MouseMove(at.x(), at.y()); });
        else if (pressTaken_)
            Framework::guard([&] { window->Event_MouseDrag(at.x(), at.y()); });
        break;
    default:
        if (pressTaken_) {
            pressTaken_ = false;
            Framework::guard([&] { window->Event_MouseUp(at.x(), at.y()); });
        }
        break;
    }
}
