#include "player/game/gamefieldrouter.h"

#include "framework/core/framework.h"
#include "framework/core/keytext.h"
#include "player/game/gametextfield.h"
#include "player/game/gamewindow.h"

#include <QCoreApplication>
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
    if (passing_ || event->type() != QEvent::KeyPress || !window_ || watched != window_->GameField())
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (GameTextField::isEditCommandKey(*keyEvent))
        return false;
    const QByteArray key = KeyText::fromEvent(*keyEvent);
    if (key.isEmpty())
        return false;
    GameWindow* window = window_;
    bool consumed = false;
    Framework::guard([&] { consumed = window->GameField_KeyDown(key); });
    if (consumed || !window_)
        return true;
    passing_ = true;
    QCoreApplication::sendEvent(watched, event);
    passing_ = false;
    return true;
}
