#pragma once

#include "framework/windows/menuitem.h"
#include "model/project/qvgamemenuitem.h"

#include <QPointer>

class GameWindow;

// One of the game's own menu items in the run-time Game menu: the project's
// item, with its caption and command key, whose choice runs the item's
// script in the game window's run. Always enabled.
class GameMenuItem : public MenuItem {
    Q_OBJECT
public:
    // index: the item's place in the project's game menu, from 0; window:
    // the game window whose run the item's script runs in.
    GameMenuItem(QVGameMenuItemPtr item, int32_t index, GameWindow& window);

    const QVGameMenuItemPtr& item() const { return item_; }

    void EnableMenu() override;
    // Runs the item's script at the item's location; an exception that
    // escapes it is a script error that ends the run.
    void Event_Action();

private:
    QVGameMenuItemPtr item_;
    int32_t index_;
    QPointer<GameWindow> window_;
};
