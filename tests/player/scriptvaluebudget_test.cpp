#include "interpreterfixture.h"

#include <vector>

// The bytes that a game's variables and arrays may take together, tried with
// a small budget.
namespace {

constexpr qint64 Limit = 64 * 1024;

class ScriptValueBudgetTest : public InterpreterFixture
{
protected:
    ScriptValueBudgetTest() { state.Variables.Budget = ScriptValueBudget(Limit); }

    // The bytes that the values hold at the least: texts, and array slots.
    qint64 heldBytes() const
    {
        const ScriptVariables& v = state.Variables;
        qint64 held = 0;
        for (const QByteArray& text : v.StringVariables)
            held += text.size();
        for (const QVNumArray& array : v.NumberArrays)
            held += qint64(array.thearray.size() * sizeof(double));
        for (const QVStrArray& array : v.StringArrays) {
            held += qint64(array.thearray.size() * sizeof(QByteArray));
            for (const QByteArray& text : array.thearray)
                held += text.size();
        }
        return held;
    }

    // A script that first makes big$, a text of 10,000 bytes.
    static QByteArray withBigText(std::initializer_list<const char*> texts)
    {
        QByteArray script = lines({"FOR i = 1 TO 100", "  LET big$ = big$ + \"" + QByteArray(100, 'x') + "\"", "NEXT"});
        for (const char* line : texts)
            script += '\r' + QByteArray(line);
        return script;
    }
};

// Running out of the value budget is no quiet failure: the run ends with its report,
// in a FOR body as anywhere.
TEST_F(ScriptValueBudgetTest, GrowingPastTheBudgetEndsTheScriptWithOutOfMemory)
{
    const struct {
        const char* name;
        QByteArray script;
    } cases[] = {
        {"one large array", lines({"DIM a$(3000)"})},
        {"arrays that fit one by one", lines({"DIM a(5000)", "DIM b(5000)"})},
        {"a doubling text", lines({"LET s$ = \"ab\"", "FOR i = 1 TO 30", "  LET s$ = s$ + s$", "NEXT"})},
        {"appending numbers", lines({"DIM n(0)", "FOR i = 1 TO 100000", "  APPENDARRAY n, i", "NEXT"})},
        {"inserting texts",
         lines({"DIM a$(0)", "FOR i = 1 TO 100000", "  INSERTARRAY a$, 1, \"0123456789\"", "NEXT"})},
        {"elements given large texts", withBigText({"DIM a$(10)", "FOR j = 1 TO 10", "  LET a$(j) = big$", "NEXT"})},
        {"replacing every letter by a long text",
         lines({"LET s$ = \"aaaaaaaaaa\"", "FOR i = 1 TO 5", "  LET s$ = s$ + s$", "NEXT",
                "LET t$ = REPLACEALL$(s$, \"a\", s$)"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.errors.clear();
        QByteArray script = c.script;
        run(script + "\rLET after = 1");
        EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("OutOfMemoryException (ExecuteScript)")});
        EXPECT_EQ(number("after"), 0);
        EXPECT_LE(heldBytes(), Limit);
        EXPECT_LE(state.Variables.Budget.used(), Limit);
    }
}

TEST_F(ScriptValueBudgetTest, WhatShrinksGivesItsBytesBack)
{
    // Each script would pass the budget if nothing were given back.
    const struct {
        const char* name;
        QByteArray script;
    } cases[] = {
        {"an array dimensioned again", lines({"DIM a$(2000)", "DIM a$(0)", "DIM b$(2000)"})},
        {"a removed element",
         withBigText({"DIM a$(0)", "APPENDARRAY a$, big$", "REMOVEARRAY a$, 1", "APPENDARRAY a$, big$",
                      "REMOVEARRAY a$, 1", "APPENDARRAY a$, big$", "REMOVEARRAY a$, 1", "APPENDARRAY a$, big$",
                      "REMOVEARRAY a$, 1", "APPENDARRAY a$, big$", "REMOVEARRAY a$, 1", "APPENDARRAY a$, big$"})},
        {"a text replaced",
         withBigText({"LET s$ = big$", "LET s$ = \"\"", "LET t$ = big$", "LET t$ = \"\"", "LET u$ = big$",
                      "LET u$ = \"\"", "LET v$ = big$", "LET v$ = \"\"", "LET w$ = big$", "LET w$ = \"\"",
                      "LET x$ = big$"})},
        {"everything reset", lines({"DIM n(4000)", "RESET", "DIM m(4000)", "DIM p(4000)"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.errors.clear();
        run(c.script + "\rLET after = 1");
        EXPECT_TRUE(host.errors.empty()) << messages().front().toStdString();
        EXPECT_EQ(number("after"), 1);
        EXPECT_LE(state.Variables.Budget.used(), Limit);
    }
    // A new run starts with nothing charged.
    run("LET after = 2");
    EXPECT_EQ(state.Variables.Budget.used(), 0);
}

// What the levels of a recursion hold counts too: the texts that their
// statements have evaluated (parts of a concatenation, a function's
// arguments, the sides of a comparison), each a new copy of the parameter,
// and each level itself.
TEST_F(ScriptValueBudgetTest, DeepRecursionHoldingTextsEndsTheRunWithOutOfMemory)
{
    const struct {
        const char* name;
        const char* statement;
    } cases[] = {
        {"a concatenation", "RETURN MID$(p$ + Deep$(p$ + \"y\", n - 1), 1, 1)"},
        {"a function's arguments", "RETURN MID$(p$, 1, LEN(Deep$(p$ + \"y\", n - 1)))"},
        {"a comparison", "IF p$ = Deep$(p$ + \"y\", n - 1) THEN RETURN \"z\""},
        {"levels without texts", "RETURN Deep$(\"\", n - 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        project.Methods.clear();
        host.errors.clear();
        addMethod("Deep$", QVMethod::ReturnString, "p$, n",
                  lines({"LET depth = depth + 1", "IF n > 0 THEN", c.statement, "END IF", "RETURN \"z\""}));
        // 2,000 levels of a 1,000-byte text would hold 2 MB.
        run(lines({"LET depth = 0", "FOR i = 1 TO 10", "  LET p$ = p$ + \"" + QByteArray(100, 'x') + "\"", "NEXT",
                   "LET r$ = Deep$(p$, 2000)", "LET after = 1"}));
        // The level that does not fit, or the binding of its arguments, reports it.
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_TRUE(messages().front().startsWith(QStringLiteral("OutOfMemoryException ("))) << messages().front().toStdString();
        EXPECT_EQ(number("after"), 0);
        EXPECT_LT(number("depth"), 2000);
        EXPECT_LE(state.Variables.Budget.used(), Limit);
    }
    // Everything charged comes back with the levels.
    run("LET after = 2");
    EXPECT_EQ(state.Variables.Budget.used(), 0);
}

TEST_F(ScriptValueBudgetTest, RecursionWithinTheBudgetRunsToItsEnd)
{
    addMethod("Deep$", QVMethod::ReturnString, "p$, n",
              lines({"IF p$ <> \"\" THEN", "  IF n > 0 THEN RETURN MID$(p$ + Deep$(p$, n - 1), 1, 1)", "END IF",
                     "RETURN \"z\""}));
    run(lines({"LET p$ = \"" + QByteArray(100, 'x') + "\"", "LET r$ = Deep$(p$, 50)", "LET after = 1"}));
    EXPECT_TRUE(host.errors.empty()) << messages().front().toStdString();
    EXPECT_EQ(text("r$"), "x");
    EXPECT_EQ(number("after"), 1);
    EXPECT_EQ(state.Variables.Budget.used(), ScriptValueBudget::textCost(text("p$")) + ScriptValueBudget::textCost("x"));
}

} // namespace

namespace {

class MeasuringTest : public InterpreterFixture
{
};

// Measuring takes time in proportion to the text: STRINGWIDTH measures a text
// of up to 1 MiB, piece by piece, and ends the run with the out-of-memory
// report for a longer one.
TEST_F(MeasuringTest, StringWidthMeasuresUpToAMebibyteAndRefusesMore)
{
    run(lines({"LET T$ = \"abcdefg \"", "FOR I = 1 TO 17", "  LET T$ = T$ + T$", "NEXT",
               "LET W = STRINGWIDTH(T$, \"Geneva\", 12)", "LET P = STRINGWIDTH(MID$(T$, 1, 4096), \"Geneva\", 12)",
               "LET T$ = T$ + \"x\"", "LET L = STRINGWIDTH(T$, \"Geneva\", 12)", "LET after = 1"}));
    ASSERT_EQ(text("T$").size(), 1024 * 1024 + 1);
    EXPECT_GT(number("P"), 0);
    EXPECT_EQ(number("W"), 256 * number("P"));
    EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("OutOfMemoryException (ExecuteScript)")});
    EXPECT_EQ(number("L"), 0);
    EXPECT_EQ(number("after"), 0);
}

} // namespace
