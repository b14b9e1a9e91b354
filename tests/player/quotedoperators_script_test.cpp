/*
 * Compiles and runs one long script whose quoted texts hold comparison signs, THEN and TO, then
 * compares its variables with a table. Setup lines come first, then blocks, then the single lines
 * of the table, so one line that doesn't compile fails the whole test.
 */
#include "interpreterfixture.h"

#include <vector>

namespace {

class QuotedOperatorsScriptTest : public InterpreterFixture
{
};

// Comparison signs, THEN and TO inside quoted text are text: conditions,
// loops and assignments that compare with them or search for them compile
// and give these values.
TEST_F(QuotedOperatorsScriptTest, SignsThenAndToInsideQuotesAreText)
{
    // Each line sets its own variable. Where "0" is expected the condition is false, so the
    // variable is never assigned and reads as 0. A doubled quote inside a text stands for one
    // quote.
    const struct {
        const char* line;
        const char* variable;
        const char* value;
    } cases[] = {
        {"IF k$ = \"<\" THEN LET lt = 1", "lt", "1"},
        {"IF k$ = \">\" THEN LET gt = 1", "gt", "0"},
        {"IF \"<\" = k$ THEN LET back = 1", "back", "1"},
        {"IF k$ <> \"=\" THEN LET ne = 1", "ne", "1"},
        {"IF e$ = \"=\" THEN LET eq = 1", "eq", "1"},
        {"IF INSTR(line$, \"=\") = 5 THEN LET at5 = 1", "at5", "1"},
        {"IF INSTR(k$, \"<\") > 0 THEN LET found = 1", "found", "1"},
        {"IF INSTR(k$, \">\") >= 1 THEN LET none = 1", "none", "0"},
        {"IF a$ = \"go then on\" THEN LET r$ = \"yes\"", "r$", "yes"},
        {"IF q$ = \"\"\"\" THEN LET s$ = \"say \"\"a = b\"\"\"", "s$", "say \"a = b\""},
        {"LET t$ = \"a <= b then c to d\"", "t$", "a <= b then c to d"},
        {"IF \"say \"\"hi\"\"\" = \"say \" + CHR$(34) + \"hi\" + CHR$(34) THEN LET same = 1", "same", "1"},
    };
    // The variables are set first because the blocks and the table's lines compare with them.
    std::vector<const char*> script = {
        "LET k$ = \"<\"", "LET e$ = \"=\"", "LET line$ = \"name=value\"", "LET a$ = \"go then on\"",
        "LET q$ = CHR$(34)", "DIM w$(3)",
        // Blocks whose heads hold quoted signs, THEN and TO.
        "IF k$ = \"<\" THEN", "  LET block = 1", "END IF",
        "IF \">\" = k$ THEN", "  LET block = 2", "END IF",
        "FOR i = 1 TO LEN(\"count to ten\")", "  LET n = n + 1", "NEXT",
        "FOR j = 1 TO COUNTFIELDS(line$, \"=\")", "  LET fields = fields + 1", "NEXT",
        "LET w$(INSTR(\"x=\", \"=\")) = \"k\"",
    };
    for (const auto& c : cases)
        script.push_back(c.line);
    run(lines(script));
    // The message is built only when the check fails, so errors[0] exists whenever it is read.
    ASSERT_TRUE(host.errors.empty()) << host.errors[0].message.toStdString();

    for (const auto& c : cases) {
        const QByteArray name(c.variable);
        // A name ending in $ is a text variable. Numbers are turned into text so that one column
        // can hold both kinds.
        const QByteArray value = name.endsWith('$') ? text(c.variable) : QByteArray::number(number(c.variable));
        EXPECT_EQ(value, c.value) << c.line;
    }
    // 1 and not 2, since the second block's condition is false.
    EXPECT_EQ(number("block"), 1);
    // "count to ten" has 12 characters, so the loop ran 12 times.
    EXPECT_EQ(number("n"), 12);
    EXPECT_EQ(number("fields"), 2);
    // Elements count from 1 in a script: INSTR gives 2, which is the middle one here.
    EXPECT_EQ(texts("w$"), (std::vector<QByteArray>{"", "k", ""}));
}

} // namespace
