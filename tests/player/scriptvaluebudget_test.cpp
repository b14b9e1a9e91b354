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

} // namespace
