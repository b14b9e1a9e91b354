#pragma once

#include "framework/menuitem.h"
#include "model/qvgamemenuitem.h"

// One of the game's own menu items in the run-time Game menu: the project's
// item, with its caption and command key, whose choice runs the item's
// script on the game window. Always enabled.
class GameMenuItem : public MenuItem {
    Q_OBJECT
public:
    explicit GameMenuItem(QVGameMenuItemPtr item);

    const QVGameMenuItemPtr& item() const { return item_; }

    void EnableMenu() override;
    // Runs the item's script under "<caption> Menu Item"; an exception that
    // escapes it is a script error that ends the run.
    void Event_Action();

private:
    QVGameMenuItemPtr item_;
};
