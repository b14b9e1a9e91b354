/*
 * Checks how the interpreter works out the operands of an expression: arithmetic, array reads,
 * joined texts and calls of user methods. Expressions are evaluated from left to right, and the
 * first failing read reports once, ends the run and keeps later operands from being evaluated. The
 * tests see this through variables that must keep their old values and through parameters that
 * must stay unbound.
 */
#include "interpreterfixture.h"

#include <cmath>
#include <limits>

namespace {

class OperandTest : public InterpreterFixture
{
};

TEST_F(OperandTest, MathRunsStrictlyLeftToRightAndDividesWithoutTrapping)
{
    const struct {
        const char* expression;
        double expected;
    } cases[] = {
        {"2 + 3 * 4", 20},
        {"10 - 2 - 3", 5},
        {"2 * (3 + 4)", 14},
        {"7", 7},
        {"7 \\ 2", 3},
        {"-7 \\ 2", -3},
        {"7.9 \\ 2", 3},
        {"7 \\ 0", 0},
        {"7 \\ 0.5", 0},
        {"-2147483648 \\ -1", 2147483648.0},
        {"1 / 4", 0.25},
        {"7 / 0", std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        run(QByteArray("LET x = ") + c.expression);
        EXPECT_EQ(number("x"), c.expected);
        EXPECT_TRUE(host.errors.empty()) << host.errors[0].message.toStdString();
    }
    run("LET x = 0 / 0");
    EXPECT_TRUE(std::isnan(number("x")));
}

// In a(a(9)) the inner read fails, and the outer one must not add a second report. x keeps its 5
// because the assignment is dropped with the run.
TEST_F(OperandTest, AnOutOfBoundsReadReportsOnceAndStopsItsScript)
{
    const struct {
        const char* read;
        const char* location;
    } cases[] = {
        {"LET x = a(0)", "element 0"},
        {"LET x = a(4)", "one past the end"},
        {"LET x = never(1)", "never dimensioned"},
        {"LET x = a(a(9))", "inside a position"},
        {"LET s$ = n$(4)", "string array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        host.errors.clear();
        run(lines({"DIM a(3)", "DIM never(0)", "DIM n$(3)", "LET x = 5", c.read, "LET after = 1"}));
        ASSERT_EQ(messages(), std::vector<QString>{"Array out of bounds."});
        EXPECT_EQ(host.errors[0].location, CardLocation);
        EXPECT_EQ(host.errors[0].line, 5);
        EXPECT_EQ(number("x"), 5);
        EXPECT_EQ(number("after"), 0);
        EXPECT_TRUE(state.DeathLoc.isEmpty()); // the run that ended puts it back
    }
}

// The partial sum 1 is thrown away too: the result is a number, but 0.
TEST_F(OperandTest, AnErrorInASecondOperandGivesZeroAndSkipsTheRest)
{
    addMethod("Bump", QVMethod::ReturnNumber, "seen", "RETURN 1");
    const uint32_t script = compile(lines({"DIM a(1)", "RETURN 1 + a(9) + Bump(5)"}));
    const ScriptResult result = interpreter->ExecuteScript(script, CardLocation, nullptr);
    EXPECT_EQ(result.kind, ScriptResult::Kind::Number);
    EXPECT_EQ(result.number, 0);
    EXPECT_EQ(number("seen"), 0); // Bump's argument was never bound
    EXPECT_EQ(messages(), std::vector<QString>{"Array out of bounds."});
}

TEST_F(OperandTest, ConcatenationStopsWithTheRun)
{
    addMethod("Mark$", QVMethod::ReturnString, "m", "RETURN \"!\"");
    // n$(2) fails after "a" was already taken, so s$ must stay "x" instead of receiving the part
    // joined so far.
    run(lines({"DIM n$(1)", "LET n$(1) = \"a\"", "LET s$ = \"x\"", "LET s$ = n$(1) + n$(2) + Mark$(7)"}));
    EXPECT_EQ(text("s$"), "x");
    EXPECT_EQ(number("m"), 0);
    EXPECT_EQ(host.errors.size(), 1u);
}

// Half(5.5) works out 2.75 and hands back 2. A number method that ends without RETURN gives 0, and
// a text method that returns the number 12 gives "12".
TEST_F(OperandTest, UserMethodsGiveWholeNumbersAndTheirArgumentsAsTheyCame)
{
    addMethod("Half", QVMethod::ReturnNumber, "v", "RETURN v / 2");
    addMethod("Name$", QVMethod::ReturnString, "first$, second$", "RETURN first$ + second$");
    addMethod("Nothing", QVMethod::ReturnNumber, "", "LET touched = 1");
    addMethod("Digits$", QVMethod::ReturnString, "", "RETURN 12");
    run(lines({"LET a = Half(5.5)", "LET b$ = Name$(\"x\", \"y\")", "LET c = Nothing", "LET d$ = Digits$"}));
    EXPECT_EQ(number("a"), 2);
    EXPECT_EQ(text("b$"), "xy");
    EXPECT_EQ(number("c"), 0);
    EXPECT_EQ(number("touched"), 1);
    EXPECT_EQ(text("d$"), "12");
    EXPECT_TRUE(host.errors.empty());
}

} // namespace
