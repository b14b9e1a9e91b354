#include "interpreterfixture.h"

#include <vector>

namespace {

class QuotedBracketsScriptTest : public InterpreterFixture
{
};

// Brackets and commas inside quoted text are text: a script that searches
// for them, cuts at them or prints them compiles and gives these values.
TEST_F(QuotedBracketsScriptTest, BracketsInsideQuotesAreSearchedAsText)
{
    const struct {
        const char* line;
        const char* variable;
        const char* value;
    } cases[] = {
        {"LET n = LEN(\") (\")", "n", "3"},
        {"LET p = INSTR(s$, \") or (\")", "p", "5"},
        {"LET q = INSTR(a$, \"(\")", "q", "2"},
        {"LET r = INSTR(a$, \")\")", "r", "4"},
        {"LET c = COUNTFIELDS(\"a(b(c\", \"(\")", "c", "3"},
        {"LET u$ = UPPERCASE$(\":) hi (\")", "u$", ":) HI ("},
        {"LET d = LEN(\"a\"\"(\"\"b\")", "d", "5"},
        {"LET m$ = MID$(\"(a, b)\", 2, 4)", "m$", "a, b"},
        {"LET t$ = REPLACE$(\"(x)\", \")\", \"]\") + \"(\" ' after a quoted bracket", "t$", "(x]("},
        {"IF INSTR(a$, \"(\") = 2 THEN LET hit = 1", "hit", "1"},
    };
    // An array element and a statement's arguments as well.
    std::vector<const char*> script = {
        "LET s$ = \"rock) or (paper\"", "LET a$ = \"f(x)\"", "DIM v(2)", "DIM w$(0)",
        "LET v(LEN(\")\")) = 7", "APPENDARRAY w$, \"a)\" + \"(b\"",
    };
    for (const auto& c : cases)
        script.push_back(c.line);
    run(lines(script));
    ASSERT_TRUE(host.errors.empty()) << host.errors[0].message.toStdString();

    for (const auto& c : cases) {
        const QByteArray name(c.variable);
        const QByteArray value = name.endsWith('$') ? text(c.variable) : QByteArray::number(number(c.variable));
        EXPECT_EQ(value, c.value) << c.line;
    }
    EXPECT_EQ(numbers("v"), (std::vector<double>{7, 0}));
    EXPECT_EQ(texts("w$").back(), "a)(b");
}

} // namespace
