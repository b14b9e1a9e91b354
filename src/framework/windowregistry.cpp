/*
 * Keeps the windows in one list, front first; windows() hands out the live list, which add, remove
 * and bringToFront change.
 */
#include "framework/windowregistry.h"

namespace {
QList<Window*>& order()
{
    static QList<Window*> windows;
    return windows;
}
}

const QList<Window*>& WindowRegistry::windows()
{
    return order();
}

void WindowRegistry::add(Window* window)
{
    order().prepend(window);
}

void WindowRegistry::remove(Window* window)
{
    order().removeAll(window);
}

void WindowRegistry::bringToFront(Window* window)
{
    QList<Window*>& windows = order();
    const qsizetype at = windows.indexOf(window);
    // Position 0 is already the front and needs nothing.
    if (at > 0)
        windows.move(at, 0);
    else if (at < 0)
        windows.prepend(window); // a closed window shown again
}
