/*
 * Checks how run locations compare and that copies are independent of their source. A location may
 * hold a script, only a text, or nothing at all.
 */
#include "player/interpreter/runlocation.h"

#include <gtest/gtest.h>

#include <utility>

TEST(RunLocationTest, SameAsComparesScriptsOrTextsWithoutRegardToCase)
{
    const RunLocation card = ScriptLocation::CardButton(2, 1);
    const RunLocation method = ScriptLocation::Method(3, "Jump");
    // The fourth row compares a script with a plain text: the method's text is "Jump Method",
    // which matches apart from case. The last row shows that a null text is the same as no
    // location.
    const struct { RunLocation a; RunLocation b; bool same; } cases[] = {
        {card, card, true},
        {card, RunLocation(ScriptLocation::CardButton(2, 1)), true},
        {card, RunLocation(ScriptLocation::CardButton(2, 2)), false},
        {method, RunLocation(QStringLiteral("jump method")), true},
        {RunLocation(QStringLiteral("Timer")), RunLocation(QStringLiteral("TIMER")), true},
        {RunLocation(QStringLiteral("Timer")), RunLocation(), false},
        {RunLocation(), RunLocation(QString()), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.sameAs(c.b), c.same) << c.a.text().toStdString() << " / " << c.b.text().toStdString();
        // Asked both ways round, because the two sides may be of different kinds.
        EXPECT_EQ(c.b.sameAs(c.a), c.same) << c.b.text().toStdString() << " / " << c.a.text().toStdString();
    }
}

TEST(RunLocationTest, CopiesStayWholeWhenTheOriginalIsClearedMovedOrReplaced)
{
    RunLocation original = ScriptLocation::Method(1, "Greet");
    const RunLocation copy = original;
    RunLocation assigned;
    assigned = original;
    assigned = assigned; // assignment to itself keeps the location
    // Cleared only after both copies were made, so a copy that shared its contents would show up
    // below.
    original.clear();
    EXPECT_TRUE(original.isEmpty());
    const RunLocation* const kept[] = {&copy, &assigned};
    for (const RunLocation* location : kept) {
        EXPECT_EQ(location->text(), QStringLiteral("Greet Method"));
        ASSERT_TRUE(location->script().has_value());
        EXPECT_EQ(location->script()->index(), 1);
    }

    RunLocation moved = std::move(assigned);
    // Giving the moved-from object a new value must work and must not reach the location that was
    // moved out of it.
    assigned = RunLocation(QStringLiteral("Timer"));
    EXPECT_EQ(moved.text(), QStringLiteral("Greet Method"));
    EXPECT_EQ(assigned.text(), QStringLiteral("Timer"));
    EXPECT_FALSE(assigned.script().has_value());
    EXPECT_TRUE(RunLocation(QString()).isEmpty());
    EXPECT_TRUE(RunLocation().text().isEmpty());
}
