/*
 * Compiles whole script texts and checks the numbered scripts and parameter lists they leave in
 * the tables, or the errors they raise. The fixture builds new compilers for each compile() call,
 * but its tables and error list last for the whole test, so the numbers expected from a second
 * call depend on the first. Block bodies are stored before the script that holds them and
 * therefore get the lower numbers. An error either stops the compile, which then returns -1 and is
 * read through stopped(), or is gathered and read through collected(), depending on
 * collectErrors().
 */
#include "script/tables/compiledtables.h"
#include "script/compiler/compileerrorreport.h"
#include "script/compiler/expressioncompiler.h"
#include "script/compiler/scriptprecompiler.h"
#include "statementtext.h"

#include <gtest/gtest.h>

using StatementText::list;
using StatementText::script;

namespace {

const ScriptLocation OpenCard = ScriptLocation::CardEvent(1, 0);

// A carriage return goes between lines but not after the last, so {""} gives an empty text and
// {"BEEP", "NEXT"} gives two lines, not three.
QByteArray join(const std::vector<std::string>& lines)
{
    QByteArray text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += '\r';
        text += QByteArray::fromStdString(lines[i]);
    }
    return text;
}

class ScriptPrecompilerTest : public ::testing::Test
{
protected:
    // Returns the index of the outermost script, 0 for a text without statements, or -1 when an
    // error stopped the compile.
    int64_t compile(const std::vector<std::string>& lines, bool keepLineNumbers = true)
    {
        ExpressionCompiler expressions(tables, methods);
        CompileErrorReport report(errors, collect);
        ScriptPrecompiler precompiler(tables, expressions, methods, report);
        const int64_t index = precompiler.PrecompileScript(join(lines), OpenCard, keepLineNumbers);
        // The report is local to this call, so its stop error is copied out here; a compile that
        // succeeds clears the one left by an earlier call.
        stopError = report.StopError();
        return index;
    }
    void collectErrors(bool on) { collect = on; }
    // "location, line: message" of the error that stopped the last compile.
    std::vector<std::string> stopped() const
    {
        // An empty list stands for "no error", so a test can compare the result in one step
        // whether or not an error occurred.
        if (!stopError)
            return {};
        return {stopError->location.text().toStdString() + ", " + std::to_string(stopError->line) + ": "
                + stopError->explanation.toStdString()};
    }
    // "line: message [source]" of every collected error.
    std::vector<std::string> collected() const
    {
        std::vector<std::string> texts;
        for (const CompileErrorList::Entry& error : errors.entries()) {
            texts.push_back(std::to_string(error.line) + ": " + error.explanation.toStdString() + " ["
                            + error.sourceLine.toStdString() + "]");
        }
        return texts;
    }

    bool collect = false;
    CompiledTables tables;
    UserMethods::List methods;
    CompileErrorList errors;
    std::optional<CompileErrorList::Entry> stopError;
};

// One script that must fail, with the line and message expected. The location prefix is the same
// for each case and is added by the test.
struct ErrorCase {
    std::vector<std::string> lines;
    const char* shown; // "line: message" shown at the script
};

// Lets a failing case be printed on one line, as in "BEEP | END IF", since a raw carriage return
// would garble the output.
std::ostream& operator<<(std::ostream& out, const ErrorCase& c)
{
    return out << join(c.lines).replace('\r', " | ").constData();
}

// A closing line whose opener is not open at all is "without" it: FOR, END TIMER. If its opener is
// open further out, the innermost block is named instead: IF, FOR, END IF reports the missing
// NEXT. Blocks still open at the end are reported at the last line of the text, even if that is a
// comment, starting with the innermost.
const ErrorCase ErrorCases[] = {
    {{"BEEP", "END IF"}, "2: END IF without IF."},
    {{"NEXT"}, "1: NEXT without FOR."},
    {{"END TIMER"}, "1: END TIMER without ON TIMER."},
    {{"END SELECT"}, "1: END SELECT without SELECT CASE."},
    {{"FOR i = 1 TO 3", "END TIMER"}, "2: END TIMER without ON TIMER."},
    {{"IF x = 1 THEN", "FOR i = 1 TO 3", "END IF", "NEXT"}, "3: Missing NEXT statement."},
    {{"ON TIMER 5", "FOR i = 1 TO 3", "END TIMER", "NEXT"}, "3: Missing NEXT statement."},
    {{"FOR i = 1 TO 3", "ELSE", "NEXT"}, "2: ELSE can only be used within IF or SELECT CASE blocks"},
    {{"IF x = 1 THEN", "FOR i = 1 TO 3", "ELSE", "NEXT", "END IF"}, "3: Missing NEXT statement."},
    {{"CASE 1"}, "1: CASE can only be used within SELECT CASE blocks"},
    {{"SELECT CASE n", "CASE 1", "IF x = 1 THEN", "CASE 2", "END IF", "END SELECT"}, "4: Missing END IF statement."},
    {{"SELECT CASE n", "CASE 1", "BEEP", "ELSE", "BEEP", "CASE 2", "END SELECT"},
     "6: CASE can't follow ELSE in a SELECT CASE."},
    {{"SELECT CASE n", "CASE 1", "ELSE", "ELSE", "END SELECT"}, "4: Only one ELSE allowed for each SELECT CASE."},
    {{"SELECT CASE n", "END SELECT"}, "2: Line after SELECT CASE must be CASE."},
    {{"SELECT CASE n", "CASE \"a\"", "END SELECT"}, "2: CASE type must match SELECT CASE type."},
    {{"IF x = 1 THEN", "BEEP"}, "2: Missing END IF statement."},
    {{"SELECT CASE n", "CASE 1", "ON TIMER 5", "' to do"}, "4: Missing END TIMER statement."},
    {{"BEEP", "", "' note", "BOOP"}, "4: Syntax error, or unknown command"},
    {{"BEGIN COMMENTS", "BOOP", "END COMMENTS", "BOOP"}, "4: Syntax error, or unknown command"},
    {{"BEEP", "END COMMENTS"}, "2: END COMMENTS without BEGIN COMMENTS."},
};

class ErrorTable : public ScriptPrecompilerTest, public ::testing::WithParamInterface<ErrorCase>
{
};

} // namespace

TEST_P(ErrorTable, StopsAtTheErrorAtItsLine)
{
    collectErrors(false);
    EXPECT_EQ(compile(GetParam().lines), -1);
    EXPECT_EQ(stopped(), std::vector<std::string>{std::string("Card 1, Open Card Event, ") + GetParam().shown});
    // An error that stops the compile goes to the stop error alone and leaves the list empty.
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Blocks, ErrorTable, ::testing::ValuesIn(ErrorCases));

TEST_F(ScriptPrecompilerTest, WorkedExample)
{
    // Registering a, b and c first takes operands 0 to 2, so x becomes operand 3 and the literal 1
    // operand 4.
    for (const char* name : {"a", "b", "c"})
        ExpressionCompiler(tables, methods).MathOperand(name);
    EXPECT_EQ(compile({"IF x = 1 THEN", "BEEP", "ELSE", "BEEP", "END IF"}), 3);
    EXPECT_EQ(script(tables, 1), "82/0~2 0/0");
    EXPECT_EQ(script(tables, 2), "82/0~4 0/0");
    EXPECT_EQ(script(tables, 3), "90/1~1");
    // Operand 3, comparison 2 (equals), operand 4, number comparison 0, then script 1 for THEN and
    // script 2 for ELSE.
    EXPECT_EQ(list(tables, 1), "3,2,4,0,1,2");
}

TEST_F(ScriptPrecompilerTest, WorkedExampleWithoutLineNumbersSharesTheBodies)
{
    // Without line numbers both BEEP bodies are equal and are stored once, so the outer script is
    // 2 instead of 3 and the list names script 1 for both branches.
    EXPECT_EQ(compile({"IF x = 1 THEN", "BEEP", "ELSE", "BEEP", "END IF"}, false), 2);
    EXPECT_EQ(script(tables, 1), "82/0 0/0");
    EXPECT_EQ(script(tables, 2), "90/1");
    EXPECT_EQ(list(tables, 1), "0,2,1,0,1,1");
}

// The statement of a one-line IF carries the IF's line, so that its errors
// name that line.
TEST_F(ScriptPrecompilerTest, TheStatementOfAOneLineIfCarriesItsLine)
{
    EXPECT_EQ(compile({"BEEP", "", "IF x = 1 THEN BEEP"}), 2);
    // Unlike a block body, the body of a one-line IF has no closing 0/0.
    EXPECT_EQ(script(tables, 1), "82/0~3");
    EXPECT_EQ(script(tables, 2), "82/0~1 88/1~3");
}

TEST_F(ScriptPrecompilerTest, SelectCaseStatements)
{
    EXPECT_EQ(compile({"SELECT CASE n", "case 1", "BEEP", "END SELECT"}), 2);
    // Operand 0 (n), type 0 for numbers, then a pair for the CASE: operand 1 and its body, script
    // 1.
    EXPECT_EQ(list(tables, 1), "0,0,1,1");
    EXPECT_EQ(compile({"SELECT CASE n", "", "' two cases", "CASE 1", "BEEP", "CASE 2", "CLEAR", "ELSE", "QUIT",
                       "END SELECT"}),
              6);
    // Two pairs, operand 1 with script 3 and operand 2 with script 4, then script 5 alone for
    // ELSE. Numbering goes on from the two scripts of the first compile, while n and 1 keep their
    // operands.
    EXPECT_EQ(list(tables, 2), "0,0,1,3,2,4,5");
}

TEST_F(ScriptPrecompilerTest, EmptyTextsAndCommentsGiveTheEmptyScript)
{
    EXPECT_EQ(compile({""}), 0);
    EXPECT_EQ(compile({"", "' nothing", "BEGIN COMMENTS", "BEEP", "END COMMENTS", "REM more"}), 0);
    // Script 0, the empty one, is there already, so nothing is added to either table.
    EXPECT_EQ(tables.GameScripts().size(), 1u);
    EXPECT_EQ(tables.ParameterListCount(), 0u);
}

TEST_F(ScriptPrecompilerTest, TheSameTextTwiceIsTheSameScript)
{
    EXPECT_EQ(compile({"BEEP", "CLEAR"}), 1);
    EXPECT_EQ(compile({"BEEP", "CLEAR"}), 1);
    // The empty script and one shared copy of the compiled text.
    EXPECT_EQ(tables.GameScripts().size(), 2u);
}

TEST_F(ScriptPrecompilerTest, TwentyOpenBlocksAndNoMore)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 10; ++i)
        lines.push_back("FOR i = 1 TO 2");
    for (int i = 0; i < 10; ++i)
        lines.push_back("IF x = 1 THEN");
    // Blocks must close from the inside out, so the ten END IF lines come before the ten NEXT
    // lines.
    std::vector<std::string> closed = lines;
    for (int i = 0; i < 10; ++i)
        closed.push_back("END IF");
    for (int i = 0; i < 10; ++i)
        closed.push_back("NEXT");
    EXPECT_GT(compile(closed), 0);

    // This would be the 21st open block. The limit ends the compile even while errors are
    // collected, so the twenty blocks left open are not reported as well.
    lines.push_back("SELECT CASE n");
    collectErrors(true);
    EXPECT_EQ(compile(lines), -1);
    EXPECT_EQ(collected(), std::vector<std::string>{"21: Too many nested code blocks (maximum is 20). [SELECT CASE n]"});
}

TEST_F(ScriptPrecompilerTest, BlockErrorsCarryNoLineWithoutLineNumbers)
{
    EXPECT_EQ(compile({"SELECT CASE n", "CASE 1", "ELSE", "ELSE", "END SELECT"}, false), -1);
    EXPECT_EQ(stopped(),
              std::vector<std::string>{"Card 1, Open Card Event, 0: Only one ELSE allowed for each SELECT CASE."});
}

TEST_F(ScriptPrecompilerTest, CollectedErrorsLeaveTheirLinesOut)
{
    collectErrors(true);
    EXPECT_EQ(compile({"BEEP", "IF x = 1 THEN", "  FOO  ", "CLEAR"}), 1);
    EXPECT_EQ(collected(), (std::vector<std::string>{"3: Syntax error, or unknown command [  FOO  ]",
                                                     "4: Missing END IF statement. [CLEAR]"}));
    EXPECT_EQ(script(tables, 1), "82/0~1");
    EXPECT_TRUE(stopped().empty());
}

TEST_F(ScriptPrecompilerTest, CrossedBlocksAreReportedWithCollectedErrors)
{
    collectErrors(true);
    // END IF is refused while FOR is innermost and closes nothing; NEXT then closes the FOR, and
    // the IF is still open at the end. Dropping that IF leaves no statement, hence script 0.
    EXPECT_EQ(compile({"IF x = 1 THEN", "FOR i = 1 TO 3", "END IF", "NEXT"}), 0);
    EXPECT_EQ(collected(), (std::vector<std::string>{"3: Missing NEXT statement. [END IF]",
                                                     "4: Missing END IF statement. [NEXT]"}));
}

TEST_F(ScriptPrecompilerTest, TheBlockOfAFailedOpenerIsNotReportedAgain)
{
    collectErrors(true);
    EXPECT_EQ(compile({"IF x THEN", "BEEP", "ELSE", "CLEAR", "END IF"}), 1);
    EXPECT_EQ(collected(), std::vector<std::string>{"1: Invalid comparison operator [IF x THEN]"});
    // With the opener gone, its ELSE and END IF pass silently and both bodies become plain
    // statements of the surrounding script.
    EXPECT_EQ(script(tables, 1), "82/0~2 8/0~4");
}

TEST_F(ScriptPrecompilerTest, ALineAfterSelectCaseIsStillCompiledWhenCollecting)
{
    collectErrors(true);
    EXPECT_GT(compile({"SELECT CASE n", "BEEP", "CASE 1", "CLEAR", "END SELECT"}), 0);
    EXPECT_EQ(collected(), std::vector<std::string>{"2: Line after SELECT CASE must be CASE. [BEEP]"});
    // The misplaced BEEP ends up in the body of the first CASE, ahead of CLEAR.
    EXPECT_EQ(script(tables, 1), "82/0~2 8/0~4 0/0");
}

TEST_F(ScriptPrecompilerTest, StringLiteralsFitTheirLengthField)
{
    const std::string fits(ScriptPrecompiler::MaxLiteralBytes, 'a');
    EXPECT_GT(compile({"PRINT \"" + fits + "\""}), 0);
    EXPECT_EQ(compile({"BEEP", "PRINT \"" + fits + "b\""}), -1);
    EXPECT_EQ(stopped(), std::vector<std::string>{
                                      "Card 1, Open Card Event, 2: String literal is too long (maximum is 65535 bytes)."});
}

TEST_F(ScriptPrecompilerTest, ScriptsFitTheirStatementCount)
{
    // Exactly the maximum of 65535 statements compiles; the CLEAR added below is number 65536 and
    // is reported at that line.
    std::vector<std::string> lines(StatementRecords::MaxStatements, "BEEP");
    EXPECT_GT(compile(lines), 0);
    lines.push_back("CLEAR");
    EXPECT_EQ(compile(lines), -1);
    EXPECT_EQ(stopped(), std::vector<std::string>{
                                      "Card 1, Open Card Event, 65536: Too many statements in one script (maximum is 65535)."});
}

TEST_F(ScriptPrecompilerTest, EveryBlockKeepsItsOwnLineNumbers)
{
    constexpr int Blocks = 64000;
    std::vector<std::string> lines;
    for (int i = 0; i < Blocks; ++i) {
        lines.push_back("IF a = 1 THEN");
        lines.push_back("BEEP");
        lines.push_back("END IF");
    }
    EXPECT_EQ(compile(lines), Blocks + 1);
    EXPECT_EQ(tables.GameScripts().size(), size_t(Blocks + 2));
    EXPECT_EQ(script(tables, 1), "82/0~2 0/0");
    EXPECT_EQ(script(tables, Blocks), "82/0~" + std::to_string(3 * Blocks - 1) + " 0/0");
}

TEST_F(ScriptPrecompilerTest, EveryCollectedErrorQuotesItsOwnLine)
{
    constexpr int Lines = 64000;
    std::vector<std::string> lines;
    for (int i = 1; i <= Lines; ++i)
        lines.push_back("FOO" + std::to_string(i));
    collectErrors(true);
    EXPECT_EQ(compile(lines), 0);
    const std::vector<std::string> texts = collected();
    // Must stop the test on a mismatch, because the loop below indexes up to the last entry.
    ASSERT_EQ(texts.size(), size_t(Lines));
    for (int i : {1, 2, Lines / 2, Lines})
        EXPECT_EQ(texts[size_t(i - 1)], std::to_string(i) + ": Syntax error, or unknown command [FOO" + std::to_string(i) + "]");
}
