#pragma once

#include <QTest>
#include <QWidget>

// Runs the event loop until the condition holds, for at most a generous while,
// and tells whether it came to hold. Tests wait for the event they expect this
// way, never for a fixed time; unlike QTRY_VERIFY, a miss fails the gtest.
template <typename Condition>
[[nodiscard]] bool eventually(Condition condition)
{
    return QTest::qWaitFor(condition, 30000);
}

// Waits, as long as eventually does, until the window system has shown the window.
[[nodiscard]] inline bool exposed(QWidget* window)
{
    return QTest::qWaitForWindowExposed(window, 30000);
}

// Brings the window to the front, asks the window system for the focus and
// waits, as long as eventually does, until the window is the active one.
[[nodiscard]] inline bool activated(QWidget* window)
{
    window->raise();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window, 30000);
}
