/*
 * Runs the number functions the way a script reaches them: an expression is compiled to an operand
 * and evaluated by the interpreter. Random draws and screen depths are replaced through
 * FunctionServices, so results don't depend on chance or on the machine. Errors collect in the
 * fake host, and tests that expect one clear the list first. Operands that no script text yields
 * are put together by hand and given to NewMath.
 */
#include "functionfixture.h"

#include "framework/core/runtimeexception.h"

#include <cmath>

namespace {
class NumberFunctionCallsTest : public FunctionTest
{
protected:
    // A call operand that the compiler would not make: code with the arguments as a list or alone.
    uint32_t call(uint32_t code, std::vector<uint32_t> arguments)
    {
        // The vector must not be empty. One argument is passed as it is, and two or more are
        // wrapped in a parameter list.
        uint32_t argument = arguments.front();
        if (arguments.size() > 1)
            argument = tables.GetParamType(CompiledTables::ParameterList, tables.GetParamsIndex(arguments), 0);
        return tables.GetParamType(CompiledTables::NumberFunctionCall, code, argument);
    }
};
}

TEST_F(NumberFunctionCallsTest, ArithmeticTable)
{
    // Some rows hold rules that are easy to miss. MOD cuts its arguments to whole numbers (7.9 and
    // 3.9 become 7 and 3) and holds 1E12 at 2147483647. LEN counts characters, not bytes: the ü
    // takes two bytes, yet the length is 6. INSTR ignores case, counts from 1 and still counts
    // from the start of the text when it is told to begin at 3.
    const struct { const char* expression; double value; } cases[] = {
        {"ROUND(2.4)", 2}, {"ROUND(-2.6)", -3}, {"ROUND(2.5)", 3},
        {"CEIL(2.1)", 3}, {"CEIL(-2.1)", -2}, {"FLOOR(2.9)", 2}, {"FLOOR(-2.1)", -3}, {"ABS(-5)", 5},
        {"SQRT(9)", 3}, {"POW(2, 10)", 1024}, {"POW(2, -1)", 0.5}, {"POW(9, 0.5)", 3},
        {"MAX(3, 7)", 7}, {"MAX(7, 3)", 7}, {"MIN(3, 7)", 3}, {"MIN(7, 3)", 3},
        {"MOD(7, 3)", 1}, {"MOD(-7, 3)", -1}, {"MOD(7, -3)", 1}, {"MOD(7, 0)", 7}, {"MOD(0, 5)", 0},
        {"MOD(7.9, 3.9)", 1}, {"MOD(-2147483648, -1)", 0}, {"MOD(1E12, 7)", 2147483647 % 7},
        {"SIN(90)", 1}, {"COS(180)", -1}, {"SIN(0)", 0},
        {"VAL(\"12.5kg\")", 12.5}, {"VAL(\"x\")", 0}, {"ASC(\"A\")", 65}, {"ASC(\"\")", 0},
        {"LEN(\"\")", 0}, {"LEN(\"Z\xC3\xBCrich\")", 6},
        {"INSTR(\"banana\", \"an\")", 2}, {"INSTR(3, \"banana\", \"an\")", 4}, {"INSTR(\"banana\", \"x\")", 0},
        {"INSTR(\"Hello\", \"ELL\")", 2}, {"COUNTFIELDS(\"a,b,c\", \",\")", 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(number(c.expression), c.value) << c.expression;
        // None of these calls ends the run, not even MOD by 0 or VAL of a text without a number.
        EXPECT_TRUE(state.Running) << c.expression;
    }
    EXPECT_TRUE(host.errors.empty());
    EXPECT_NEAR(number("COS(90)"), 6.1e-17, 1e-18);
    EXPECT_TRUE(std::isfinite(number("TAN(90)")));
    // Kept out of the table because NaN is not equal to itself.
    EXPECT_TRUE(std::isnan(number("SQRT(-1)")));
}

TEST_F(NumberFunctionCallsTest, RandomDrawsBeforeItsArgumentAndStaysInBounds)
{
    const struct { double draw; const char* expression; double value; } cases[] = {
        {0.99999, "RANDOM(6)", 6}, {1e-9, "RANDOM(6)", 1}, {0.5, "RANDOM(1)", 1}, {0.7, "RANDOM(0)", 0},
        {0.99999, "RANDOM(-5)", -4}, {1e-9, "RANDOM(-5)", 0}, {0.99999, "RANDOM(2.5)", 3},
    };
    for (const auto& c : cases) {
        draw = c.draw;
        EXPECT_EQ(number(c.expression), c.value) << c.draw << " " << c.expression;
    }

    // The outer draw (0.01) comes first: RANDOM(ceil(0.99 * 6) * 100) = ceil(0.01 * 600).
    std::vector<double> sequence{0.01, 0.99};
    // Each draw takes the front number, so the sequence must hold as many numbers as there are
    // draws. With the inner draw first the result would be 99: ceil(0.01 * 6) * 100 = 100, and
    // ceil(0.99 * 100) = 99.
    FunctionServices::overrides().random = [&] {
        const double next = sequence.front();
        sequence.erase(sequence.begin());
        return next;
    };
    EXPECT_EQ(number("RANDOM(RANDOM(6) * 100)"), 6);
}

TEST_F(NumberFunctionCallsTest, ArgumentsAfterAnErrorFollowEachFunctionsRule)
{
    // MOD, POW and INSTR evaluate their later arguments after an error; COUNTFIELDS does not.
    const struct { const char* expression; int draws; } cases[] = {
        {"MOD(N(0), RANDOM(3))", 1},
        {"POW(N(0), RANDOM(3))", 1},
        {"INSTR(S$(0), STR$(RANDOM(3)))", 1},
        {"COUNTFIELDS(S$(0), STR$(RANDOM(3)))", 0},
    };
    for (const auto& c : cases) {
        host.errors.clear();
        // Counts draws from here on. The RANDOM inside the later argument shows whether that
        // argument was evaluated.
        draws = 0;
        EXPECT_EQ(number(c.expression), 0) << c.expression;
        EXPECT_EQ(draws, c.draws) << c.expression;
        // One message only: an argument evaluated after the error adds no report of its own.
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Array out of bounds.")}) << c.expression;
    }
}

TEST_F(NumberFunctionCallsTest, ScreenDepthNumbersScreensFromOne)
{
    FunctionServices::overrides().screenDepths = QList<int>{24, 32};
    EXPECT_EQ(number("SCREENDEPTH(1)"), 24);
    // The number is cut, not rounded: 2.9 means screen 2.
    EXPECT_EQ(number("SCREENDEPTH(2.9)"), 32);
    EXPECT_TRUE(host.errors.empty());

    for (const char* bad : {"SCREENDEPTH(0)", "SCREENDEPTH(3)", "SCREENDEPTH(-1E12)"}) {
        host.errors.clear();
        // Cleared so that the check below sees what this expression set, not what the one before
        // it left.
        state.DeathLoc.clear();
        EXPECT_EQ(number(bad), 0) << bad;
        EXPECT_FALSE(state.Running);
        EXPECT_EQ(state.DeathLoc, state.ScriptLocation);
        ASSERT_EQ(host.errors.size(), 1u) << bad;
        EXPECT_EQ(host.errors[0].location, QStringLiteral("Card 1, Open Card Event"));
        EXPECT_EQ(host.errors[0].line, 3);
    }
    // The loop clears the errors on each pass, so this is the report of its last expression.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Invalid screen number: -2147483647")});
    host.errors.clear();
    number("SCREENDEPTH(3)");
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Invalid screen number: 3")});

    // An argument that ends the run leaves its own report only.
    host.errors.clear();
    EXPECT_EQ(number("SCREENDEPTH(N(0))"), 0);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Array out of bounds.")});
}

TEST_F(NumberFunctionCallsTest, CountArrayTakesTheArrayItself)
{
    // The operands are made before run(). Each is only a reference to the array, so evaluating the
    // same one again after the resize gives the new size.
    const uint32_t numbers = math("COUNTARRAY(N)");
    const uint32_t strings = math("COUNTARRAY(S$)");
    ScriptInterpreter& interpreter = run();
    EXPECT_EQ(interpreter.NewMath(numbers), 0);
    state.Variables.NumberArrays[0].thearray.resize(5);
    state.Variables.StringArrays[0].thearray.resize(2);
    EXPECT_EQ(interpreter.NewMath(numbers), 5);
    EXPECT_EQ(interpreter.NewMath(strings), 2);
}

TEST_F(NumberFunctionCallsTest, CodeOutsideItsFormRaisesTypeMismatch)
{
    const uint32_t one = math("1");
    const uint32_t two = math("2");
    // Each operand pairs a function code with arguments of a shape that the code doesn't take, or
    // uses a code outside the table.
    const uint32_t operands[] = {
        call(0, {one, two}),  // ROUND with a list
        call(20, {one}),      // POW alone
        call(43, {one}),
        call(43, {one, two}),
        call(uint32_t(-1), {one}),
    };
    ScriptInterpreter& interpreter = run();
    // The exception comes out of NewMath to the caller. Nothing is reported to the host on the
    // way.
    for (uint32_t operand : operands)
        EXPECT_THROW(interpreter.NewMath(operand), TypeMismatchException) << operand;
    EXPECT_TRUE(host.errors.empty());
}
