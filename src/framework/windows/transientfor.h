#pragma once

class QWidget;

// Tells the window manager that a shown top-level window belongs to another,
// which it then keeps behind it through every stacking change it makes,
// whatever order it handles the program's requests in. Only on X11; elsewhere,
// and without a window manager, it changes nothing. The window system forgets
// it when the window is shown again: tell it after every show.
namespace TransientFor {
void declare(const QWidget& window, const QWidget& owner);
}
