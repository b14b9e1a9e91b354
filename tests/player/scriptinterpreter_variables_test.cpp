/*
 * Checks assignments and array statements: their bounds, the settable words that act on the
 * window, card and sprites, and the reports sent to an open variable viewer. Scripts run through
 * the shared fixture; the tests then compare arrays and variables, the error messages, and the
 * calls that `host` recorded. A refused statement must leave its target as it was and end the
 * script, while an accepted one reports nothing.
 */
#include "interpreterfixture.h"

namespace {

class VariablesTest : public InterpreterFixture
{
};

// With three elements INSERTARRAY takes positions 1 to 4, where 4 appends, but REMOVEARRAY and LET
// take only 1 to 3. DIM accepts 0 and 1,000,000 and refuses the values just outside. Each refusal
// must come before the array is touched, so `unchanged` is expected with every message.
TEST_F(VariablesTest, ArrayStatementsCheckTheirPositionsAndCounts)
{
    const QString tooMany = QStringLiteral("Too many elements (maximum 1,000,000).");
    const QString tooFew = QStringLiteral("Too few elements (minimum zero).");
    const QString outOfBounds = QStringLiteral("Array out of bounds.");
    const std::vector<double> unchanged{10, 20, 30};
    const struct {
        const char* statement;
        QString message;
        std::vector<double> expected;
    } cases[] = {
        {"DIM a(2)", {}, {0, 0}},
        {"DIM a(0)", {}, {}},
        {"DIM a(1000001)", tooMany, unchanged},
        {"DIM a(-1)", tooFew, unchanged},
        {"INSERTARRAY a, 1, 5", {}, {5, 10, 20, 30}},
        {"INSERTARRAY a, 4, 5", {}, {10, 20, 30, 5}},
        {"INSERTARRAY a, 0, 5", outOfBounds, unchanged},
        {"INSERTARRAY a, 5, 5", outOfBounds, unchanged},
        {"REMOVEARRAY a, 1", {}, {20, 30}},
        {"REMOVEARRAY a, 3", {}, {10, 20}},
        {"REMOVEARRAY a, 0", outOfBounds, unchanged},
        {"REMOVEARRAY a, 4", outOfBounds, unchanged},
        {"APPENDARRAY a, 7", {}, {10, 20, 30, 7}},
        {"LET a(3) = 1", {}, {10, 20, 1}},
        {"LET a(0) = 1", outOfBounds, unchanged},
        {"LET a(4) = 1", outOfBounds, unchanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        host.errors.clear();
        run(lines({"DIM a(3)", "LET a(1) = 10", "LET a(2) = 20", "LET a(3) = 30", c.statement, "LET after = 1"}));
        EXPECT_EQ(numbers("a"), c.expected);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(host.errors.empty());
            EXPECT_EQ(number("after"), 1);
        } else {
            ASSERT_EQ(messages(), std::vector<QString>{c.message});
            EXPECT_EQ(host.errors[0].location, CardLocation);
            EXPECT_EQ(host.errors[0].line, 5);
            EXPECT_EQ(number("after"), 0);
        }
    }
    host.errors.clear();
    run("DIM a(1000000)");
    EXPECT_EQ(numbers("a").size(), 1000000u);
    EXPECT_TRUE(host.errors.empty());
}

// Shrink(2) cuts `a` from 1000 elements to {0, 5} and returns 2 while the calling statement is
// still being worked out. A count or an element address taken before the call would be stale, so
// the position has to be checked afterwards: inserting at 3 is then just past the end and allowed,
// while 10, valid before the call, is an error.
TEST_F(VariablesTest, AnArrayReshapedWhileAPositionOrValueIsWorkedOutIsUsedAsItIsAfter)
{
    addMethod("Shrink", QVMethod::ReturnNumber, "keep", lines({"DIM a(keep)", "LET a(keep) = 5", "RETURN keep"}));
    const struct {
        const char* statement;
        std::vector<double> expected;
        double x;
        size_t errors;
    } cases[] = {
        {"LET x = a(Shrink(2))", {0, 5}, 5, 0},
        {"LET a(Shrink(2)) = 9", {0, 9}, 0, 0},
        {"INSERTARRAY a, 3, Shrink(2)", {0, 5, 2}, 0, 0},
        {"INSERTARRAY a, 10, Shrink(2)", {0, 5}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        host.errors.clear();
        run(lines({"DIM a(1000)", "LET x = 0", c.statement}));
        EXPECT_EQ(numbers("a"), c.expected);
        EXPECT_EQ(number("x"), c.x);
        EXPECT_EQ(host.errors.size(), c.errors);
    }
}

TEST_F(VariablesTest, StringArraysNumberTheirElementsFromOne)
{
    // After the append the array is "a", "", "c". Inserting "b" at 2 moves the empty element to 3,
    // where REMOVEARRAY takes it out.
    run(lines({"DIM n$(2)", "LET n$(1) = \"a\"", "APPENDARRAY n$, \"c\"", "INSERTARRAY n$, 2, \"b\"",
               "REMOVEARRAY n$, 3", "LET first$ = n$(1)"}));
    EXPECT_EQ(texts("n$"), (std::vector<QByteArray>{"a", "b", "c"}));
    EXPECT_EQ(text("first$"), "a");
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(VariablesTest, SettableWordsReachTheWindowAndTheCard)
{
    // Only sprite 2 exists, so SPRITEX(3) has a valid number but no sprite behind it, unlike 0 and
    // 1001, which are refused as numbers.
    state.GameSprites[2] = std::make_shared<QVSprite>();
    const struct {
        const char* statement;
        QString message;
    } cases[] = {
        {"LET WINDOWTOP = 40", {}},
        {"LET WINDOWLEFT = 75.5", {}},
        {"LET CURRENTCARD = 5", {}},
        {"LET CURRENTCARD = 0", "Invalid card: 0"},
        {"LET CURRENTCARD = 6", "Invalid card: 6"},
        {"LET TICKS = 5", {}},
        {"LET SPRITEX(2) = 30", {}},
        {"LET SPRITEY(0) = 1", "Invalid sprite number: 0"},
        {"LET SPRITEY(1001) = 1", "Invalid sprite number: 1001"},
        {"LET SPRITEX(3) = 1", "Uninitialized sprite."},
        {"LET WINDOWTITLE$ = \"Quest\"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        host.errors.clear();
        run(c.statement);
        EXPECT_EQ(messages(), c.message.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.message});
    }
    EXPECT_EQ(host.moves, 1); // a top equal to the window's own moves nothing
    // The position 75.5 is cut to a whole number on its way to the window.
    EXPECT_EQ(host.left, 75);
    // The refused cards 0 and 6 must not reach the host, so 5 is the only change.
    EXPECT_EQ(host.cardChanges, std::vector<int32_t>{5});
    EXPECT_EQ(state.GameSprites[2]->x, 30);
    EXPECT_TRUE(state.GameSprites[2]->TimeToDraw);
    // One refresh, for the single sprite assignment that succeeded.
    EXPECT_EQ(host.refreshes, 1);
    EXPECT_EQ(host.title, "Quest");
}

TEST_F(VariablesTest, TheOpenViewerHearsOfWholeVariablesAndArrays)
{
    state.VarWinOpen = true;
    run(lines({"LET x = 1", "LET s$ = \"a\"", "DIM a(2)", "LET a(1) = 5", "APPENDARRAY a, 1", "RESET"}));
    // Each pair is a row and a kind: 0 for numbers, 1 for texts, 2 for arrays. Rows count from 0
    // within their kind, so x, s$ and `a` all have row 0. Three statements touch `a`, but only two
    // reports are expected for it.
    const std::vector<std::pair<int32_t, int32_t>> rows{{0, 0}, {0, 1}, {0, 2}, {0, 2}};
    EXPECT_EQ(host.rows, rows);
    EXPECT_EQ(host.rowClears, 1);
    EXPECT_EQ(number("x"), 0);
    EXPECT_EQ(text("s$"), "");
    EXPECT_TRUE(numbers("a").empty());
}

// The FOR counter is reported in each pass like an ordinary assignment. Pass 1 sets i and x; pass
// 2 sets i, x = 4 and then y = 5, which makes five reports. Rows are looked up by name, so the
// test does not depend on the order in which variables were numbered.
TEST_F(VariablesTest, TheOpenViewerHearsOfEveryNumberAssignmentInLoopsAndOneLineIfs)
{
    state.VarWinOpen = true;
    run(lines({"FOR i = 1 TO 2", "  LET x = i * 2", "  IF i = 2 THEN LET y = x + 1", "NEXT"}));
    const int32_t i = numberRow("i");
    const int32_t x = numberRow("x");
    const int32_t y = numberRow("y");
    const std::vector<std::pair<int32_t, int32_t>> rows{{i, 0}, {x, 0}, {i, 0}, {x, 0}, {y, 0}};
    EXPECT_EQ(host.rows, rows);
    EXPECT_EQ(number("y"), 5);
}

// A call binds its arguments to the method's parameters: the open viewer
// hears of each, numbers and texts alike, before the method's own assignments.
TEST_F(VariablesTest, TheOpenViewerHearsOfEveryParameterACallBinds)
{
    addMethod("Twice", QVMethod::ReturnNumber, "n", "RETURN n * 2");
    addMethod("Label", QVMethod::ReturnNone, "t$, k", "LET z = k");
    state.VarWinOpen = true;
    run(lines({"LET x = Twice(4)", "Label \"a\", 3"}));
    // The order is n bound to 4, x set to 8, then t$ and k bound, and z set inside Label. The pair
    // {0, 1} is t$, the script's only text variable. The RETURN in Twice adds no report of its
    // own.
    const std::vector<std::pair<int32_t, int32_t>> rows{
        {numberRow("n"), 0}, {numberRow("x"), 0}, {0, 1}, {numberRow("k"), 0}, {numberRow("z"), 0}};
    EXPECT_EQ(host.rows, rows);
    EXPECT_EQ(number("n"), 4);
    EXPECT_EQ(number("x"), 8);
}

} // namespace
