/*
 * Runs short scripts through the interpreter to pin down the block statements FOR, IF, SELECT CASE
 * and ON TIMER, together with EXIT, WAIT and QUIT. A test joins source lines, runs them, and reads
 * the outcome from the script's variables, from the shared `state`, or from what `host` recorded.
 * A closing "LET after = 1" tells whether the script went on: `after` is 1 if it did and 0 if the
 * run ended earlier. Script variables start afresh with each run, but what `host` records lasts
 * for the whole test, so tables of cases clear or preset it themselves.
 */
#include "interpreterfixture.h"

namespace {

class BlocksTest : public InterpreterFixture
{
protected:
    // r after an IF on condition that sets it to 1 or, in its ELSE, to 2; `three` is 3.
    double ifResult(const char* condition)
    {
        // Both branches set r, so a condition that ended the run would leave 0 and match neither
        // expected value. The joined condition is a temporary that lives until this whole
        // statement ends, so its constData() pointer holds while the lines are put together.
        run(lines({"LET three = 3", (QByteArray("IF ") + condition + " THEN").constData(), "  LET r = 1", "ELSE",
                   "  LET r = 2", "END IF"}));
        return number("r");
    }
};

// The bounds alone choose the direction: 5 TO 1 counts down. The body sets n to 10, yet 1 TO n
// still makes three passes, because the limit was read before the first one.
TEST_F(BlocksTest, ForCountsEitherWayOverBoundsTakenOnce)
{
    const struct {
        const char* first;
        const char* last;
        std::vector<double> passes;
    } cases[] = {
        {"5", "1", {5, 4, 3, 2, 1}},
        {"3", "3", {3}},
        {"1", "n", {1, 2, 3}},
        {"2147483646", "2147483647", {2147483646, 2147483647}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " to " + c.last);
        run(lines({"DIM seen(0)", "LET n = 3", (QByteArray("FOR i = ") + c.first + " TO " + c.last).constData(),
                   "  LET n = 10", "  APPENDARRAY seen, i", "NEXT"}));
        EXPECT_EQ(numbers("seen"), c.passes);
        // The counter rests on its last pass and not one beyond: 1 TO n leaves 3. For the last
        // case a further step would go past the largest 32-bit integer.
        EXPECT_EQ(number("i"), c.passes.back());
    }
}

// The inner loop stops at i = 3 in both outer passes, giving 11, 12 and then 21, 22. StopFOR must
// be down again once the exit has been served.
TEST_F(BlocksTest, ExitInsideAnIfEndsTheInnermostForOnly)
{
    run(lines({"DIM seen(0)", "FOR j = 1 TO 2", "  FOR i = 1 TO 5", "    IF i = 3 THEN", "      EXIT", "    END IF",
               "    APPENDARRAY seen, j * 10 + i", "  NEXT", "NEXT", "LET after = 1"}));
    EXPECT_EQ(numbers("seen"), (std::vector<double>{11, 12, 21, 22}));
    EXPECT_EQ(number("after"), 1);
    EXPECT_FALSE(state.StopFOR);
}

TEST_F(BlocksTest, AnExitInsideAMethodEndsTheForThatCalledIt)
{
    // At i = 2 the EXIT also skips the rest of the caller's pass, so 2 is not appended and passes
    // 3 and 4 never start. The script then goes on after NEXT.
    addMethod("Stop", QVMethod::ReturnNone, "at", lines({"IF at = 2 THEN", "  EXIT", "END IF"}));
    run(lines({"DIM seen(0)", "FOR i = 1 TO 4", "  Stop i", "  APPENDARRAY seen, i", "NEXT", "LET after = 1"}));
    EXPECT_EQ(numbers("seen"), std::vector<double>{1});
    EXPECT_EQ(number("after"), 1);
}

// The mixed-case pairs tell this order from a plain byte order, where "B" (66) comes before "a"
// (97) and both "apple" < "Banana" and "a" >= "B" would turn out the other way.
TEST_F(BlocksTest, IfComparesNumbersAndTextsWithoutCase)
{
    const struct {
        const char* condition;
        bool holds;
    } cases[] = {
        {"2 < 3", true},         {"3 <= 3", true},          {"4 >= 5", false},        {"1 <> 1", false},
        {"\"ABC\" = \"abc\"", true}, {"\"ABC\" <> \"abc\"", false}, {"\"apple\" < \"Banana\"", true},
        {"\"Banana\" > \"apple\"", true}, {"\"b\" <= \"B\"", true}, {"\"a\" >= \"B\"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ifResult(c.condition), c.holds ? 1 : 2) << c.condition;
}

// Here >= means not less and <= means not greater, so SQRT(-1) passes both against 0.
// MOD(-2147483648, -1) needs care because the matching 32-bit quotient, 2147483648, does not fit.
// `three` comes from the script in ifResult.
TEST_F(BlocksTest, IfComparesNotANumberUnorderedAndModByALiteralAsByAVariable)
{
    const struct {
        const char* condition;
        bool holds;
    } cases[] = {
        // Not a number compares unordered: only the negated comparisons hold.
        {"SQRT(-1) = SQRT(-1)", false}, {"SQRT(-1) <> 0", true}, {"SQRT(-1) < 0", false},
        {"SQRT(-1) > 0", false},         {"SQRT(-1) >= 0", true},  {"SQRT(-1) <= 0", true},
        // The remainder takes the dividend's sign; by 0 it is the dividend.
        {"MOD(-7, 3) = -1", true}, {"MOD(7, -3) = 1", true}, {"MOD(7, 0) = 7", true},
        {"MOD(-2147483648, -1) = 0", true}, {"MOD(-7, 3) = MOD(-7, three)", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ifResult(c.condition), c.holds ? 1 : 2) << c.condition;
}

// Each IF runs in a loop of six passes, so that it runs as a loop body and
// after the loop's checks alike.
TEST_F(BlocksTest, IfRunsTheBlockOfItsConditionInEveryPass)
{
    // In the third case passes 1 and 2 add 11 each and passes 3 to 6 add 100 each: 22 + 400 = 422.
    // In the fourth only passes 1, 2 and 6 add anything: 1 + 1 + 100 = 102. The array has six
    // elements, so a(i) stays in bounds in every pass.
    const struct {
        std::vector<const char*> body;
        double r;
    } cases[] = {
        {{"  IF MOD(i, 2) = 0 THEN LET r = r + 1"}, 3},
        {{"  IF i > 2 THEN IF i < 5 THEN LET r = r + 1"}, 2},
        {{"  IF i <= 2 THEN", "    LET r = r + 1", "    LET r = r + 10", "  ELSE", "    LET r = r + 100", "  END IF"}, 422},
        {{"  IF i <= 2 THEN", "    LET r = r + 1", "  ELSE", "    IF i = 6 THEN LET r = r + 100", "  END IF"}, 102},
        {{"  IF t$ = \"x\" THEN LET r = r + 1"}, 6},
        {{"  IF a(i) = 0 THEN LET r = r + 1"}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.front());
        std::vector<const char*> script{"DIM a(6)", "LET t$ = \"X\"", "LET r = 0", "FOR i = 1 TO 6"};
        script.insert(script.end(), c.body.begin(), c.body.end());
        script.push_back("NEXT");
        run(lines(script));
        EXPECT_EQ(number("r"), c.r);
        EXPECT_TRUE(host.errors.empty());
    }
}

// With 0 in place of a(9), each of the first four statements would still set r to 1: MAX(1, 0) is
// 1, and MOD(0, 2) + 1 is 1. So r = 0 proves that the run stopped, not that the condition failed.
TEST_F(BlocksTest, AConditionOrValueThatEndsTheRunStopsItsStatement)
{
    // Reads that report an error stop the statement even when the value they
    // leave would let it go on; plain arithmetic goes on.
    const struct {
        const char* statement;
        bool goesOn;
    } cases[] = {
        {"IF a(9) = 0 THEN LET r = 1", false},
        {"IF 0 = MOD(a(9), 2) THEN LET r = 1", false},
        {"IF MAX(1, a(9)) = 1 THEN LET r = 1", false},
        {"LET r = MOD(a(9), 2) + 1", false},
        {"IF MOD(7, 3) = 1 THEN LET r = 1", true},
        {"IF ABS(-1) = MIN(1, 2) THEN LET r = 1", true},
        {"LET r = POW(x, 0) * 1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        host.errors.clear();
        run(lines({"DIM a(1)", "LET x = 3", c.statement, "LET after = 1"}));
        EXPECT_EQ(number("r"), c.goesOn ? 1 : 0);
        EXPECT_EQ(number("after"), c.goesOn ? 1 : 0);
        EXPECT_EQ(host.errors.size(), c.goesOn ? 0u : 1u);
    }
}

// The second CASE 2 must not overwrite `first`, and a match in one SELECT must not keep the next
// from reaching its ELSE. With neither a match nor an ELSE, as for `fourth`, nothing runs.
TEST_F(BlocksTest, EachSelectCaseRunsItsFirstMatchOrItsOwnElse)
{
    run(lines({"LET x = 2", "LET s$ = \"Two\"", "SELECT CASE x", "CASE 2", "  LET first = 1", "CASE 2",
               "  LET first = 2", "ELSE", "  LET first = 3", "END SELECT", "SELECT CASE s$", "CASE \"one\"",
               "  LET second = 1", "ELSE", "  LET second = 3", "END SELECT", "SELECT CASE s$", "CASE \"TWO\"",
               "  LET third = 1", "END SELECT", "SELECT CASE x", "CASE 9", "  LET fourth = 1", "END SELECT"}));
    EXPECT_EQ(number("first"), 1);
    EXPECT_EQ(number("second"), 3);
    EXPECT_EQ(number("third"), 1);
    EXPECT_EQ(number("fourth"), 0);
}

// A period is the argument times 1000 / 60: 30 gives 500, and ADJUSTTIMER keeps the fraction, so
// 1.5 gives 25. ON TIMER drops it first, so 1.5 counts as 1 and 16.67 is cut to 16. Mode 0 is a
// halted timer and 2 a going one; ON TIMER halts it before starting it.
TEST_F(BlocksTest, TimerStatementsDriveTheMasterTimer)
{
    const uint32_t script = compile(lines({"ON TIMER 30", "  BEEP", "END TIMER"}));
    interpreter->ExecuteScript(script, CardLocation, nullptr);
    EXPECT_EQ(host.timerPeriod, 500);
    EXPECT_EQ(host.timerModes, (std::vector<int32_t>{0, 2}));
    EXPECT_NE(state.TimerScript, 0u);

    const struct {
        const char* statement;
        int32_t period;
        int32_t mode;
    } cases[] = {
        {"ADJUSTTIMER 1.5", 25, 2},
        {"PAUSETIMER", 500, 0},
        {"RESUMETIMER", 500, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        // Preset for each case, so that a period still at 500 shows that PAUSETIMER and
        // RESUMETIMER leave it alone.
        host.timerPeriod = 500;
        host.timerMode = 2;
        run(c.statement);
        EXPECT_EQ(host.timerPeriod, c.period);
        EXPECT_EQ(host.timerMode, c.mode);
    }
    run(lines({"ON TIMER 1.5", "  BEEP", "END TIMER"}));
    EXPECT_EQ(host.timerPeriod, 16);
    run("STOPTIMER");
    EXPECT_EQ(host.timerMode, 0);
    EXPECT_EQ(state.TimerScript, 0u);
}

TEST_F(BlocksTest, WaitYieldsUntilTheClockPassesItsEnd)
{
    // The clock moves one tick per yield, so WAIT 60 takes exactly 60 yields, each naming the same
    // wake tick.
    host.ticksPerYield = 1;
    const int32_t start = host.ticks;
    run(lines({"WAIT 60", "LET after = 1"}));
    EXPECT_EQ(host.ticks, start + 60);
    EXPECT_EQ(number("after"), 1);
    // Every step may sleep until the end: none of them asks for a mere turn.
    EXPECT_EQ(host.wakeTicks, std::vector<int32_t>(60, start + 60));

    for (const char* none : {"WAIT 0", "WAIT -5"}) {
        // The count runs on from the WAIT above, so only its change matters: a wait of zero or
        // less must not yield at all.
        const int yields = host.yields;
        run(none);
        EXPECT_EQ(host.yields, yields) << none;
    }
}

TEST_F(BlocksTest, WaitEndsWhenTheGameStops)
{
    // The wait has to look at Running after each yield; a fourth yield would mean that it slept on
    // in a stopped game.
    host.onYield = [&] {
        if (host.yields == 3)
            state.Running = false;
    };
    run(lines({"WAIT 600", "LET after = 1"}));
    EXPECT_EQ(host.yields, 3);
    EXPECT_EQ(number("after"), 0);
}

// QUIT asks the host to close once, and neither the rest of its block nor the statements after the
// block may run.
TEST_F(BlocksTest, QuitInsideABlockEndsTheGame)
{
    run(lines({"IF 1 = 1 THEN", "  QUIT", "  LET inner = 1", "END IF", "LET after = 1"}));
    EXPECT_EQ(host.closeUps, std::vector<bool>{true});
    EXPECT_EQ(number("inner"), 0);
    EXPECT_EQ(number("after"), 0);
}

} // namespace
