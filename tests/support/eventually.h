#pragma once

#include <QTest>

// Runs the event loop until the condition holds, for at most a generous while,
// and tells whether it came to hold. Tests wait for the event they expect this
// way, never for a fixed time; unlike QTRY_VERIFY, a miss fails the gtest.
template <typename Condition>
[[nodiscard]] bool eventually(Condition condition)
{
    return QTest::qWaitFor(condition, 30000);
}
