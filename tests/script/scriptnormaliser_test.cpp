/*
 * Checks ScriptNormaliser, which strips comments and surrounding blanks and rewrites statements
 * into a form with control bytes between their parts. OptimizeScript does this for whole scripts
 * and has two modes: when compiling it keeps an empty line for each removed one, otherwise it
 * drops them. Problems go into an optional list of ScriptLineError with one-based line numbers.
 * The expected texts use markers such as <RS>, <GS> and <US>, which withSeparators turns into the
 * real bytes.
 */
#include "script/text/scriptnormaliser.h"

#include "script/text/commasplitter.h"
#include "script/text/scripttext.h"
#include "separatortext.h"

#include <gtest/gtest.h>

namespace {

QByteArray normalised(const char* script, bool forCompiling = false, QList<ScriptLineError>* errors = nullptr)
{
    return ScriptNormaliser::OptimizeScript(withSeparators(script), forCompiling, errors);
}

QByteArray repeated(const char* text, int times)
{
    QByteArray result;
    for (int i = 0; i < times; ++i)
        result.append(text);
    return result;
}

} // namespace

TEST(ScriptNormaliserTest, SingleLines)
{
    // LET becomes LETS or LETN, then target, <RS>, value, <RS> and any operator: let a$(3) += B$
    // gives LETS a$(3)<RS>B$<RS>+. The split is at the first = outside quotes, so N\= 2 = 3 keeps
    // "2 = 3" as its value. A one-line IF becomes IFL, the condition, <GS> and the normalised
    // statement, while an IF with nothing after THEN stays as it is. Command arguments are split
    // by <US>.
    const struct { const char* line; const char* result; } cases[] = {
        {"LET X = 5", "LETN X<RS>5<RS>"},
        {"let a$(3) += B$", "LETS a$(3)<RS>B$<RS>+"},
        {"LET X", "LETN X<RS><RS>"},
        {"LET", "LETN <RS><RS>"},
        {"LET A$ (1) = 2", "LETN A$ (1)<RS>2<RS>"},
        {"LET X + = 1", "LETN X +<RS>1<RS>"},
        {"LET N\\= 2 = 3", "LETN N<RS>2 = 3<RS>\\"},
        {"LET T$ = \"a = b\" ' set", "LETS T$<RS>\"a = b\"<RS>"},
        {"IF A = 1 THEN GOTOCARD 2", "IFL A = 1<GS>GOTOCARD 2"},
        {"IF A = 1 THEN LET B = 2", "IFL A = 1<GS>LETN B<RS>2<RS>"},
        {"if a then drawrect 1, 2,3 ,4", "IFL a<GS>drawrect 1<US>2<US>3<US>4"},
        {"IF A THEN IF B THEN BEEP", "IFL A<GS>IFL B<GS>BEEP"},
        {"IF A THEN ' nothing", "IF A THEN"},
        {"IF A THEN", "IF A THEN"},
        {"IF A THEN B ' comment", "IFL A<GS>B"},
        {"IF  THEN X", "IFL THEN X<GS>X"},
        {"IF X = 1 THEN BEGIN COMMENTS", "IFL X = 1<GS>"},
        {"IF A$ = \"go then on\" THEN BEEP", "IFL A$ = \"go then on\"<GS>BEEP"},
        {"IF A$ = \" THEN BEEP\" THEN BEEP", "IFL A$ = \" THEN BEEP\"<GS>BEEP"},
        {"IF A$ = \"x then\" THEN", "IF A$ = \"x then\" THEN"},
        {"IF A$ = \" then x\"", "IF A$ = \" then x\""},
        {"IF A$ = \"\"\" THEN BEEP", "IFL A$ = \"\"\"<GS>BEEP"},
        {"LET W$(INSTR(\"x=\", \"=\")) = \"k\"", "LETS W$(INSTR(\"x=\", \"=\"))<RS>\"k\"<RS>"},
        {"LET T$ += \"=\"", "LETS T$<RS>\"=\"<RS>+"},
        {"drawrect   10,20 ,30", "drawrect 10<US>20<US>30"},
        {"BEEP", "BEEP"},
        {"X = 1", "X = 1"},
        {"REM", "REM"},
        {"BEGIN COMMENTS NOW", "BEGIN COMMENTS NOW"},
        {"GOTOCARD 2 ' next", "GOTOCARD 2"},
        {"GOTOCARD 2 // next", "GOTOCARD 2"},
        {"GOTOCARD 2 ! next", "GOTOCARD 2"},
        {"GOTOCARD 2 rem next", "GOTOCARD 2"},
        {"PRINT \"it's\" 'quote", "PRINT \"it's\""},
        {"PRINT MID$(A$, 1, 2) ' x", "PRINT MID$(A$, 1, 2)"},
        {"PRINT LEN(\"a ' b\")", "PRINT LEN(\"a ' b\")"},
        {"PRINT \"(\" ' gone", "PRINT \"(\""},
        {"PRINT LEN(\")\") ' gone", "PRINT LEN(\")\")"},
        {"PRINT LEN(\"(\" ' kept", "PRINT LEN(\"(\" ' kept"},
        {"<NBSP> BEEP <NBSP>", "BEEP"},
        {"\t<NBSP>PRINT \"x\"<NBSP><NBSP>", "PRINT \"x\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalised(c.line), withSeparators(c.result)) << c.line;
}

TEST(ScriptNormaliserTest, RemStartsACommentOnlyWhereAWordStarts)
{
    // A letter or underscore directly before REM makes it part of a name, as in LOREM or
    // SCORE_REM, whereas a closing quote does not, so "x"REM y still loses its comment.
    const struct { const char* line; const char* result; } cases[] = {
        {"LET LOREM = 5", "LETN LOREM<RS>5<RS>"},
        {"LETN X = THEOREM 5", "LETN X = THEOREM 5"},
        {"GOTOCARD 2 REM go on", "GOTOCARD 2"},
        {"PRINT \"x\"REM y", "PRINT \"x\""},
        {"PRINT SCORE_REM x", "PRINT SCORE_REM x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalised(c.line), withSeparators(c.result)) << c.line;
}

TEST(ScriptNormaliserTest, StripCommentsFromLine)
{
    // A marker inside parentheses is not a comment: A(1 ' 2) ' c is cut only at the second quote
    // mark. A single slash is division, so only the // in 1/2 // half starts a comment.
    const struct { const char* line; const char* result; } cases[] = {
        {"BEEP   ", "BEEP   "},          // no marker text: unchanged
        {"BEEP ' x", "BEEP"},
        {"PRINT \"!\"   ", "PRINT \"!\""},  // markers all quoted: right-trimmed
        {"A(1 ' 2) ' c", "A(1 ' 2)"},
        {"X = 1/2 // half", "X = 1/2"},
        {"'", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScriptNormaliser::StripCommentsFromLine(c.line), QByteArray(c.result)) << c.line;
}

TEST(ScriptNormaliserTest, CompilingKeepsOneLinePerScriptLine)
{
    const char* script = "' title<CR>"
                         "<CR>"
                         "BEEP<CR>"
                         "BEGIN COMMENTS ' block<CR>"
                         "PRINT \"hidden\"<CR>"
                         "END COMMENTS<CR>"
                         "REM note<CR>"
                         "// note<CR>"
                         "! note<CR>"
                         "LET X = 1";
    EXPECT_EQ(normalised(script, true), withSeparators("<CR><CR>BEEP<CR><CR><CR><CR><CR><CR><CR>LETN X<RS>1<RS>"));
    EXPECT_EQ(normalised(script, false), withSeparators("BEEP<CR>LETN X<RS>1<RS>"));
    EXPECT_EQ(ScriptNormaliser::OptimizeScript("", true), QByteArray());
    EXPECT_EQ(ScriptNormaliser::OptimizeScript(""), QByteArray());
}

TEST(ScriptNormaliserTest, CommentBlocksNest)
{
    // Two blocks are opened, so the first END COMMENTS only returns to the outer one and X is
    // still hidden. The keywords match in any case.
    EXPECT_EQ(normalised("BEGIN COMMENTS<CR>begin comments<CR>END COMMENTS<CR>X<CR>End Comments<CR>Y"),
              QByteArray("Y"));
}

TEST(ScriptNormaliserTest, EndCommentsWithoutABlockIsReportedAndCutsNothing)
{
    QList<ScriptLineError> errors;
    EXPECT_EQ(normalised("BEEP<CR>END COMMENTS<CR>GOTOCARD 2<CR>BEGIN COMMENTS<CR>X<CR>END COMMENTS<CR>QUIT", true, &errors),
              withSeparators("BEEP<CR><CR>GOTOCARD 2<CR><CR><CR><CR>QUIT"));
    ASSERT_EQ(errors.size(), 1);
    // The extra parentheses keep the preprocessor from splitting the braced initialiser at its
    // comma into separate macro arguments.
    EXPECT_EQ(errors[0], (ScriptLineError{2, ScriptNormaliser::UnmatchedEndCommentsMessage}));
}

TEST(ScriptNormaliserTest, SeparatorBytesInAStatementAreRefused)
{
    // These control bytes would be mistaken for the boundaries that the normaliser itself inserts,
    // so even a quoted one is refused.
    for (const char separator : {char(20), char(28), char(29), char(30), char(31)}) {
        QByteArray script("BEEP\rPRINT \"a");
        script.append(separator);
        script.append("b\"\rBEEP ' fine ");
        script.append(separator);
        script.append("\rBEGIN COMMENTS\r");
        script.append(separator);
        script.append("\rEND COMMENTS");
        QList<ScriptLineError> errors;
        EXPECT_EQ(ScriptNormaliser::OptimizeScript(script, true, &errors), QByteArray("BEEP\r\rBEEP\r\r\r"));
        ASSERT_EQ(errors.size(), 1) << int(separator);
        EXPECT_EQ(errors[0], (ScriptLineError{2, CommaSplitter::ControlCharactersMessage}));

        // Not compiling, the line stays as written, so nothing is lost.
        QByteArray line("LET A$ = \"1,");
        line.append(separator);
        line.append("\"");
        EXPECT_EQ(ScriptNormaliser::OptimizeScript(line), line);
    }
}

TEST(ScriptNormaliserTest, OneLineIfsNestOnlySoDeep)
{
    // Exactly the permitted depth must pass without an error, which pins the limit as inclusive.
    const QByteArray deepest = repeated("IF A THEN ", ScriptNormaliser::MaxNestedIfs) + "BEEP";
    QList<ScriptLineError> errors;
    const QByteArray result = ScriptNormaliser::OptimizeScript(deepest, true, &errors);
    EXPECT_TRUE(errors.isEmpty());
    // Each nested IF is rewritten to its own IFL, so the count shows that the innermost level was
    // reached too.
    EXPECT_EQ(result.count("IFL A"), ScriptNormaliser::MaxNestedIfs);

    // The refused line becomes empty while BEEP before it survives. The errors list was still
    // empty after the first half, so the single entry below comes from this call.
    const QByteArray tooDeep = "BEEP\r" + repeated("IF A THEN ", 10000) + "BEEP";
    EXPECT_EQ(ScriptNormaliser::OptimizeScript(tooDeep, true, &errors), QByteArray("BEEP\r"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], (ScriptLineError{2, ScriptNormaliser::TooManyNestedIfsMessage}));
}
