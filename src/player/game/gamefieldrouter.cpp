#include "player/game/gamefieldrouter.h"

#include "framework/core/framework.h"
#include "framework/core/keytext.h"
#include "player/game/gametextfield.h"
#include "player/game/gamewindow.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

GameFieldRouter::GameFieldRouter(GameWindow* window) : QObject(window), window_(window)
{
    window->GameField()->installEventFilter(this);
    GameTextField* field = window->GameField();
    connect(field, &GameTextField::SelChange, this, [this] {
        if (window_)
            Framework::guard([this] { window_->GameField_SelChange(); });
    });
    connect(field, &GameTextField::TextChange, this, [this] {
        if (window_)
            Framework::guard([this] { window_->GameField_TextChange(); });
    });
    field->editableFrom = [this] { return window_ ? int(window_->EditFix()) : 0; };
    field->onSelectAll = [this] {
        bool handled = false;
        if (window_)
            Framework::guard([&] { handled = window_->GameField_SelectAll(); });
        return handled;
    };
}

bool GameFieldRouter::eventFilter(QObject* watched, QEvent* event)
{
    // Only these kinds look at the window: the others also arrive while it is destroyed.
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::InputMethod) || passing_ || !window_ ||
        watched != window_->GameField())
        return false;
    if (type == QEvent::KeyPress)
        return routeKey(*static_cast<QKeyEvent*>(event));
    return routeCommit(*static_cast<QInputMethodEvent*>(event));
}

bool GameFieldRouter::routeKey(QKeyEvent& event)
{
    if (GameTextField::isEditCommandKey(event))
        return false;
    const QByteArray key = KeyText::fromEvent(event);
    if (key.isEmpty())
        return false;
    GameWindow* window = window_;
    bool consumed = false;
    Framework::guard([&] { consumed = window->GameField_KeyDown(key); });
    if (consumed || !window_)
        return true;
    passing_ = true;
    QCoreApplication::sendEvent(window_->GameField(), &event);
    passing_ = false;
    return true;
}

bool GameFieldRouter::routeCommit(const QInputMethodEvent& event)
{
    if (!window_->GameField()->isReadOnly())
        return false;
    // Each character as its own key: one that a Key Down script's INPUT
    // leaves unconsumed lands in the entry, as a typed letter would.
    for (const QByteArray& key : KeyText::fromCommit(event.commitString())) {
        GameWindow* window = window_;
        if (!window)
            break;
        bool consumed = false;
        Framework::guard([&] { consumed = window->GameField_KeyDown(key); });
        if (consumed || !window_ || window_->GameField()->isReadOnly())
            continue;
        QInputMethodEvent typed;
        typed.setCommitString(QString::fromUtf8(key));
        passing_ = true;
        QCoreApplication::sendEvent(window_->GameField(), &typed);
        passing_ = false;
    }
    return true;
}
