/*
 * Checks the byte-level text helpers: comparing and searching without regard to case, trimming a
 * line, and splitting and joining scripts. They work on UTF-8 bytes, so the cases look for places
 * where treating single bytes as characters would give a wrong answer.
 */
#include "script/text/scripttext.h"

#include "separatortext.h"

#include <gtest/gtest.h>

TEST(ScriptTextTest, CaseFoldingIsAsciiOnly)
{
    EXPECT_TRUE(ScriptText::equalsIgnoringCase("Score", "SCORE"));
    EXPECT_FALSE(ScriptText::equalsIgnoringCase("Score", "SCORES"));
    // UTF-8 letters are compared as bytes: é (C3 A9) is not É (C3 89).
    EXPECT_FALSE(ScriptText::equalsIgnoringCase("\xC3\xA9", "\xC3\x89"));
    // Decided by n before x once case is folded; comparing raw bytes would put the lowercase e
    // after E and turn the sign round.
    EXPECT_LT(ScriptText::compareIgnoringCase("end if", "EXIT"), 0);
    EXPECT_GT(ScriptText::compareIgnoringCase("b", "A"), 0);
    EXPECT_EQ(ScriptText::indexOfIgnoringCase("if a then b", " THEN "), 4);
    EXPECT_EQ(ScriptText::indexOfIgnoringCase("x", "longer"), -1);
}

TEST(ScriptTextTest, OnlyLettersPairAcrossCase)
{
    // Bytes 32 apart are one letter in two cases only from A to Z.
    const struct {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"a", "A", true}, {"z", "Z", true}, {"mIxEd", "MiXeD", true}, {"@", "`", false},
        {"[", "{", false}, {"^", "~", false}, {"_", "\x7F", false}, {"1", "\x11", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScriptText::equalsIgnoringCase(c.a, c.b), c.equal) << c.a << " " << c.b;
        // The x in front moves a match to position 1, which shows that the search goes past the
        // start.
        EXPECT_EQ(ScriptText::indexOfIgnoringCase(QByteArray("x") + c.a, c.b), c.equal ? 1 : -1) << c.a;
    }
    // An empty search text is found wherever the search starts, up to and including the end of the
    // text, but not beyond it.
    EXPECT_EQ(ScriptText::indexOfIgnoringCase("abc", ""), 0);
    EXPECT_EQ(ScriptText::indexOfIgnoringCase("abc", "", 3), 3);
    EXPECT_EQ(ScriptText::indexOfIgnoringCase("abc", "", 4), -1);
}

TEST(ScriptTextTest, CleanLineDropsNoBreakSpacesAtTheEnds)
{
    // Blanks, tabs and no-break spaces may alternate at the ends, so trimming has to go on until
    // none of them is left. Inside the line they stay.
    const struct { const char* line; const char* cleaned; } cases[] = {
        {"  BEEP \t", "BEEP"},
        {"<NBSP>BEEP<NBSP>", "BEEP"},
        {" <NBSP> <NBSP>\tBEEP <NBSP> <NBSP> ", "BEEP"},
        {"PRINT \"a<NBSP>b\"", "PRINT \"a<NBSP>b\""},
        // Ê and other characters that begin with byte 0xCA or 0xC2 stay whole.
        {"\xC3\x8A" "BEEP\xC3\x8A", "\xC3\x8A" "BEEP\xC3\x8A"},
        {"\xC2\xA9 X", "\xC2\xA9 X"},
        {"<NBSP>", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScriptText::cleanLine(withSeparators(c.line)).toByteArray(), withSeparators(c.cleaned)) << c.line;
}

TEST(ScriptTextTest, LinesKeepEmptyOnesAndAFinalLineEnd)
{
    EXPECT_EQ(ScriptText::lines("").size(), 1);
    // Only the carriage return ends a line here; the line feed stays inside the third one. The
    // text is kept in a variable because the lines are views into it.
    const QByteArray script = withSeparators("A<CR><CR>B\nC<CR>");
    const QList<QByteArrayView> lines = ScriptText::lines(script);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[2], "B\nC");
    EXPECT_TRUE(lines[3].isEmpty());
    EXPECT_EQ(ScriptText::joinLines({"A", "", "B\nC", ""}), script);
}
