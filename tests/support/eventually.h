#pragma once

#include <QTest>
#include <QWidget>

// How long a test waits for what it expects: a program started as a test's
// step takes seconds of a processor before its first window shows, and a
// machine busy many times over gives it a small share of one.
constexpr int eventualMilliseconds = 120000;

// Runs the event loop until the condition holds, for at most a generous while,
// and tells whether it came to hold. Tests wait for the event they expect this
// way, never for a fixed time; unlike QTRY_VERIFY, a miss fails the gtest.
template <typename Condition>
[[nodiscard]] bool eventually(Condition condition)
{
    return QTest::qWaitFor(condition, eventualMilliseconds);
}

// Waits, as long as eventually does, until the window system has shown the window.
[[nodiscard]] inline bool exposed(QWidget* window)
{
    return QTest::qWaitForWindowExposed(window, eventualMilliseconds);
}

// Brings the window to the front, asks the window system for the focus and
// waits, as long as eventually does, until the window is the active one.
[[nodiscard]] inline bool activated(QWidget* window)
{
    window->raise();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window, eventualMilliseconds);
}
