#pragma once

#include "framework/windows/menuitem.h"

// A further element of the Font submenu's item array: creating one places it
// after the last "fontfontname" item of the application's menu bar, with the
// next index and an empty caption, which the creator then sets.
class fontfontname : public MenuItem {
    Q_OBJECT
public:
    fontfontname();
};
