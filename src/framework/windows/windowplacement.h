#pragma once

class QWidget;
class Window;

// Where a window opens that nobody placed: without a window manager the X
// server would put every one at 0,0. A dialog, prompt or sheet is centred on
// the window it belongs to; a new document window cascades from the front one.
class WindowPlacement {
public:
    // At a window's show: places it when nothing has moved it yet.
    static void placeUnmoved(Window* window);
    // Centres the window on the front window other than itself, or on the
    // screen when there is none.
    static void centreOnOwner(QWidget* window);

    // The step of the cascade, right and down.
    static constexpr int CascadeStep = 24;
};
