/*
 * Checks ScriptFormatter, which upper-cases the leading command words of script lines and indents
 * the lines inside blocks. Scripts and expected results are written with visible markers such as
 * <CR>, which withSeparators turns into the real bytes before the call and before the comparison.
 */
#include "script/text/scriptformatter.h"

#include "separatortext.h"

#include <gtest/gtest.h>

namespace {

QByteArray formatted(const char* script)
{
    return ScriptFormatter::FormatScript(withSeparators(script));
}

} // namespace

TEST(ScriptFormatterTest, Scripts)
{
    // Each open block adds three spaces, to blank lines as well. An IF opens a block only if
    // nothing but a comment follows its then, so "IF A THEN B ' no block" leaves the next line
    // unindented. Stray closing lines such as a lone end if must not push the indent below zero.
    const struct { const char* script; const char* result; } cases[] = {
        {"", ""},
        {"if a then<CR>for i = 1 to 3<CR>beep<CR>next i<CR>else<CR>end if",
         "IF a then<CR>   FOR i = 1 to 3<CR>      BEEP<CR>   NEXT i<CR>ELSE<CR>END IF"},
        {"SELECT CASE X<CR>CASE 1<CR>BEEP<CR>END SELECT",
         "SELECT CASE X<CR>CASE 1<CR>   BEEP<CR>END SELECT"},
        {"on timer 5<CR>beep<CR><CR>end timer<CR>", "ON TIMER 5<CR>   BEEP<CR>   <CR>END TIMER<CR>"},
        {"for   i = 1 to 3", "FOR i = 1 to 3"},
        {"if  a then", "IF  a then"},
        {"if  a then b", "IF a then b"},
        {"IF A THEN ' block<CR>x", "IF A THEN ' block<CR>   X"},
        {"IF A THEN B ' no block<CR>x", "IF A THEN B ' no block<CR>X"},
        {"if a thenx<CR>x", "IF a thenx<CR>X"},
        {"letn x = 1", "LETN x = 1"},
        {"rem note", "REM note"},
        {"for i = 1 to 2<CR>' note<CR>// note<CR>!note<CR>next",
         "FOR i = 1 to 2<CR>   ' note<CR>   // note<CR>   !note<CR>NEXT"},
        {"begin comments<CR>for x<CR>print y<CR>next<CR>end comments<CR>print z",
         "BEGIN COMMENTS<CR>FOR x<CR>   print y<CR>NEXT<CR>END COMMENTS<CR>PRINT z"},
        {"end if<CR>beep", "END IF<CR>BEEP"},
        {"else<CR>case else", "ELSE<CR>CASE else"},
        {"nextcard 5", "NEXTcard 5"},
        {" \t<NBSP> beep  <NBSP> ", "BEEP"},
        {"for i = 1 to 2<CR>  \t  drawrect 1,2  \t", "FOR i = 1 to 2<CR>   DRAWRECT 1,2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatted(c.script), withSeparators(c.result)) << c.script;
}

TEST(ScriptFormatterTest, KeepsTheNumberOfLines)
{
    // The unmatched next lines and the blank lines at the start, middle and end are the places
    // where a line could be dropped or added.
    const QByteArray script = withSeparators("<CR>if a then<CR><CR>end if<CR>next<CR>next<CR>");
    const QByteArray result = ScriptFormatter::FormatScript(script);
    EXPECT_EQ(result.count('\r'), script.count('\r'));
}
