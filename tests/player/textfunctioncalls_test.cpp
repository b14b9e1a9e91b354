#include "functionfixture.h"

#include "framework/core/platform.h"
#include "support/scripteddialogs.h"

namespace {
class TextFunctionCallsTest : public FunctionTest
{
protected:
    uint32_t call(uint32_t code, std::vector<uint32_t> arguments)
    {
        uint32_t argument = arguments.front();
        if (arguments.size() > 1)
            argument = tables.GetParamType(CompiledTables::ParameterList, tables.GetParamsIndex(arguments), 0);
        return tables.GetParamType(CompiledTables::StringFunctionCall, code, argument);
    }
};
}

TEST_F(TextFunctionCallsTest, TextTable)
{
    const struct { const char* expression; QByteArray value; } cases[] = {
        {"MID$(\"abcdef\", 2, 3)", "bcd"}, {"MID$(\"abcdef\", 4)", "def"},
        {"MID$(\"Z\xC3\xBCrich\", 2, 2)", "\xC3\xBCr"}, {"MID$(\"\xE2\x86\x92\xE2\x86\x90x\", 2)", "\xE2\x86\x90x"},
        {"STR$(3)", "3"}, {"STR$(-2)", "-2"}, {"STR$(2.5)", "2.5"}, {"STR$(7 / 2)", "3.5"},
        {"CHR$(65)", "A"}, {"CHR$(252)", "\xC3\xBC"},
        {"LOWERCASE$(\"AbC\")", "abc"}, {"UPPERCASE$(\"abc\")", "ABC"}, {"TITLECASE$(\"hello world\")", "Hello World"},
        {"TRIM$(\"  x  \")", "x"}, {"LTRIM$(\"  x  \")", "x  "}, {"RTRIM$(\"  x  \")", "  x"},
        {"NTHFIELD$(\"a,b,c\", \",\", 2)", "b"}, {"NTHFIELD$(\"aXbxc\", \"x\", 3)", "c"},
        {"REPLACE$(\"aXbXc\", \"X\", \"-\")", "a-bXc"}, {"REPLACEALL$(\"aXbXc\", \"X\", \"-\")", "a-b-c"},
        {"REPLACE$(\"aXbXc\", \"x\", \"-\")", "a-bXc"}, {"REPLACEALL$(\"aXbXc\", \"x\", \"-\")", "a-b-c"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(c.expression), c.value) << c.expression;
        EXPECT_TRUE(state.Running) << c.expression;
    }
    EXPECT_TRUE(host.errors.empty());
    EXPECT_TRUE(ScriptedDialogs::instance().shown().empty());
}

TEST_F(TextFunctionCallsTest, ArgumentsAfterAnErrorAreNotEvaluated)
{
    const char* const expressions[] = {
        "MID$(S$(0), RANDOM(3), RANDOM(3))",
        "MID$(\"abc\", N(0), RANDOM(3))",
        "MID$(\"abc\", 1, N(0))",
        "NTHFIELD$(S$(0), STR$(RANDOM(3)), RANDOM(3))",
        "NTHFIELD$(\"a\", S$(0), RANDOM(3))",
        "REPLACE$(S$(0), STR$(RANDOM(3)), STR$(RANDOM(3)))",
        "REPLACEALL$(\"abc\", S$(0), STR$(RANDOM(3)))",
        "REPLACEALL$(\"abc\", \"b\", S$(0))",
    };
    for (const char* expression : expressions) {
        host.errors.clear();
        draws = 0;
        EXPECT_EQ(text(expression), "") << expression;
        EXPECT_EQ(draws, 0) << expression;
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Array out of bounds.")}) << expression;
    }
}

TEST_F(TextFunctionCallsTest, FontNameCountsFontsFromOne)
{
    Platform::overrides().installedFonts = QStringList{QStringLiteral("Alpha"), QStringLiteral("B\u00e9ta")};
    EXPECT_EQ(text("FONTNAME$(1)"), "Alpha");
    EXPECT_EQ(text("FONTNAME$(2)"), "B\xC3\xA9ta");
    EXPECT_TRUE(host.errors.empty());

    for (const char* bad : {"FONTNAME$(0)", "FONTNAME$(-4)", "FONTNAME$(3)"}) {
        host.errors.clear();
        EXPECT_EQ(text(bad), "") << bad;
        EXPECT_FALSE(state.Running);
        // Unlike SCREENDEPTH, no mark for the script to stop.
        EXPECT_TRUE(state.DeathLoc.isEmpty());
        ASSERT_EQ(host.errors.size(), 1u);
        EXPECT_EQ(host.errors[0].line, 3);
    }
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Invalid font number: 3")});
    host.errors.clear();
    text("FONTNAME$(-4)");
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Invalid font number: -4")});
}

TEST_F(TextFunctionCallsTest, CodeWithoutABranchShowsTheFatalMessageAndTheRunGoesOn)
{
    const uint32_t word = string("\"abc\"");
    const uint32_t one = math("1");
    const struct { uint32_t operand; uint32_t code; } cases[] = {
        {call(22, {word}), 22},
        {call(3, {word}), 3},          // MID$ alone
        {call(0, {one, one}), 0},      // STR$ with a list
        {call(4294967295u, {word, one}), 4294967295u},
    };
    ScriptInterpreter& interpreter = run();
    for (const auto& c : cases) {
        ScriptedDialogs::instance().reset();
        EXPECT_EQ(interpreter.NewProcessString(c.operand), "");
        EXPECT_EQ(ScriptedDialogs::instance().texts(),
                  QStringList{QStringLiteral("FATAL Scripting Error. Report to Wendry immediately.\n\nCommand: %1")
                                  .arg(c.code)});
        EXPECT_TRUE(state.Running);
    }
    EXPECT_TRUE(host.errors.empty());
}
