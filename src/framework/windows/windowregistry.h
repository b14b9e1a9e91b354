#pragma once

#include <QList>

class Window;

// The open windows, front to back, kept from show and activation events
// (the window system's own stacking order is not available everywhere).
// A window leaves the list when it closes, before its deletion runs.
class WindowRegistry {
public:
    static const QList<Window*>& windows();
    static void add(Window* window);
    static void remove(Window* window);
    static void bringToFront(Window* window);
};
