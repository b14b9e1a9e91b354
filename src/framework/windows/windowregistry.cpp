#include "framework/windows/windowregistry.h"

#include "framework/windows/windoworderchanges.h"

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
    // A closed window stays out: the window system may still deliver an
    // activation it queued before the close, whenever a yield lets it in.
    const qsizetype at = windows.indexOf(window);
    if (at < 0)
        return;
    windows.move(at, 0);
    emit WindowOrderChanges::instance().broughtToFront(window);
}
