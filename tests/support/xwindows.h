#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

// What the test's X server says of its windows, asked over a connection of
// this process's own. A look costs a few requests, not a program started:
// tests look again and again while they wait, and on a busy machine the
// programs they watch need the time. Windows are named by their X ids in
// decimal, as xdotool prints them.
namespace XWindows {

// The top-level window that has the keyboard (the focus, or the first window
// above it with a class, as a window manager's client has); empty when the
// focus is on no window.
QString focusedWindow();

// The windows the process shows (the X server maps them and every window they
// lie in) whose title matches the pattern (a regular expression; an empty one
// matches every title).
QStringList windowsOf(qint64 pid, const QString& titlePattern = {});

// The windows shown whose class (the program's name, or its class's) is the name.
QStringList windowsOfClass(const QString& name);

// The process that says it owns the window; 0 when it says nothing.
qint64 processOf(const QString& window);

// True when the window lies right in the root window: a window manager puts
// a frame around its clients, never around a menu.
bool underRoot(const QString& window);

// True when the X server maps the window and every window it lies in.
bool viewable(const QString& window);

// The window's content area on the screen (without a window manager's frame),
// or an empty rectangle.
QRect geometry(const QString& window);

// True when the window says it is modal: a dialog that blocks its program's
// other windows, such as an alert.
bool modal(const QString& window);

bool windowManagerRuns();

// The top-level windows as the X server stacks them, front first: the window
// manager's clients when one runs, else the root window's children.
QList<quint64> stackedFrontToBack();

} // namespace XWindows
