/*
 * Compiles single source lines and checks the statement each one gives, or its error text, along
 * with the operands it leaves in the tables. A line is normalised first, then passed to a
 * statement compiler that uses the fixture's tables and user methods. Most cases are rows of
 * LineCases, run by one parameterised test; the tests after it look at stored expressions, scripts
 * and lists that a statement refers to by number. Those numbers follow the order in which things
 * are first compiled, so the setup steps and their order are part of what is expected.
 */
#include "compileresulttext.h"
#include "script/tables/compiledtables.h"
#include "script/compiler/expressioncompiler.h"
#include "script/text/scriptlocation.h"
#include "script/text/scriptnormaliser.h"
#include "script/compiler/statementcompiler.h"
#include "script/compiler/statementlist.h"
#include "script/compiler/statementrecords.h"
#include "statementtext.h"

#include <gtest/gtest.h>

using StatementText::operands;
using StatementText::readable;

namespace {

// Card and global events are numbered separately: 16 is the Paint Event of a card, 20 the global
// one. The other two are events in which repainting is allowed.
const ScriptLocation MouseDown = ScriptLocation::CardEvent(1, 6);
const ScriptLocation CardPaint = ScriptLocation::CardEvent(1, 16);
const ScriptLocation GlobalPaint = ScriptLocation::GlobalEvent(20);
const ScriptLocation OpenGame = ScriptLocation::GlobalEvent(0);

// In expected, "75^0/1" is statement 75 with operands 0 and 1; a trailing slash is a last
// parameter left empty. Each entry in operands is a kind, a position in the table of that kind,
// and a further operand or 0. So a(3) gives "0:0:0 4:0:0": the literal 3 as operand 0, then number
// array 0 with operand 0 as its subscript.
struct LineCase {
    const char* source;
    const char* expected; // readable statement text, or the error text
    const char* operands; // the operand table afterwards
    ScriptLocation location = MouseDown;
    bool insideIfOrSelect = false;
};

std::ostream& operator<<(std::ostream& out, const LineCase& c)
{
    return out << c.source << " in " << c.location.text().constData();
}

class StatementCompilerTest : public ::testing::Test
{
protected:
    // The order matters, because a method's position becomes part of its number: Jump, the third,
    // compiles to statement 117, and Title$, the fourth, appears as operand 15:4:0. Locations
    // count methods from 1 as well, so Calc is Method(2, "Calc").
    StatementCompilerTest()
    {
        addMethod("Draw", QVMethod::ReturnNone);
        addMethod("Calc", QVMethod::ReturnNumber);
        addMethod("Jump", QVMethod::ReturnNone, "p, q");
        addMethod("Title$", QVMethod::ReturnString);
    }

    void addMethod(const char* name, uint8_t returnType, const char* parameters = "")
    {
        auto method = std::make_shared<QVMethod>();
        method->Name = name;
        method->ReturnType = returnType;
        method->Parameters = parameters;
        // One slot per parameter, counted by commas: "p, q" has one comma and gets two. An empty
        // text needs its own case, as the comma count would give it one.
        method->ParamsArr.assign(method->Parameters.isEmpty() ? 0 : method->Parameters.count(',') + 1, 0);
        methods.append(method);
    }

    // Fresh tables with the arrays a and count (numbers) and names$ declared.
    void freshTables()
    {
        // Clearing first makes a number array 0, count number array 1 and names$ string array 0,
        // the positions that the expected texts rely on.
        tables.Clear();
        tables.GetNumberArray("a");
        tables.GetNumberArray("count");
        tables.GetStringArray("names$");
    }

    // The source line, normalised and compiled: its statement in readable
    // form, or the error text.
    std::string compile(const char* source, const ScriptLocation& location = MouseDown, bool inside = false)
    {
        // The compiler takes normalised text, so the source passes through the normaliser here
        // just as written in the test.
        const QByteArray line = ScriptNormaliser::OptimizeScript(source, true);
        ExpressionCompiler expressions(tables, methods);
        // Records and compilers are new for each line, while the tables carry over; a second
        // compile() in a test therefore reuses operands already stored.
        StatementRecords records(tables);
        StatementCompiler compiler(tables, expressions, methods, records);
        StatementList out;
        const CompileResult<void> compiled = compiler.PrecompileLine(line, location, inside, false, out);
        if (!compiled) {
            // A line that fails must not leave part of a statement behind, although operands it
            // has already compiled may stay in the tables.
            EXPECT_TRUE(out.empty());
            return resultText(compiled).toStdString();
        }
        // A one-line IF is also a single statement here, since its body is stored in the tables as
        // a script and referred to by number.
        EXPECT_EQ(out.size(), 1u);
        return out.empty() ? std::string() : readable(out.text(0));
    }

    CompiledTables tables;
    UserMethods::List methods;
};

// In a condition the second parameter is the comparison: 1 is <>, 2 =, 3 >, 4 <, 5 >= and 6 <=;
// the fourth is 0 for numbers and 2 for strings. The statement after THEN compiles before the
// condition, so in IF x = 1 THEN IF y = 2 THEN BEEP, y and 2 are operands 0 and 1, and x and 1 are
// 2 and 3. For the same reason a failing condition can leave the operands of its statement behind,
// as with LET k = 1.
const LineCase LineCases[] = {
    // Recognising the statement.
    {"END IF", "94", ""},
    {"END IFX", "94", ""},
    {"end if", "94", ""},
    {"END TIMER", "92", ""},
    {"END SELECT", "93", ""},
    {"END", "ERRORSyntax error, or unknown command", ""},
    {"ELSE", "87", "", MouseDown, true},
    {"ELSE", "ERRORELSE can only be used within IF or SELECT CASE blocks", ""},
    {"ELSE IF x = 1 THEN", "ERRORSyntax error, or unknown command", "", MouseDown, true},
    {"NEXT", "83", ""},
    {"NEXT i", "ERRORInvalid number of parameters given for \"NEXT\"", ""},
    {"play 1", "ERROR\"play\" has been deprecated. Please replace with new syntax", ""},
    {"IFLX", "ERRORSyntax error, or unknown command", ""},
    // Commands.
    {"BEEP", "82", ""},
    {"BEEP 1", "ERRORInvalid number of parameters given for \"BEEP\"", ""},
    {"PLAYSOUND", "ERRORMissing parameters", ""},
    {"RETURN", "ERRORMissing parameters", ""},
    {"PRINT", "14", ""},
    {"PRINT a$", "14^0", "10:0:0"},
    {"PRINT a$;", "14^0/", "10:0:0"},
    {"PRINT ;", "ERRORUnnecessary use of PRINT command", ""},
    // Where drawing and repainting are allowed.
    {"PRINT a$", "ERRORThis statement in the Paint Event will cause an infinite loop", "", CardPaint},
    {"UPDATESCREEN", "ERRORThis statement in the Paint Event will cause an infinite loop", "", GlobalPaint},
    {"UPDATESCREEN", "105", "", OpenGame},
    {"DRAWRECT 1, 2, 3, 4", "99^0/1/2/3", "0:0:0 0:1:0 0:2:0 0:3:0", CardPaint},
    {"DRAWRECT 1, 2, 3, 4", "99^0/1/2/3", "0:0:0 0:1:0 0:2:0 0:3:0", GlobalPaint},
    {"DRAWRECT 1, 2, 3, 4", "99^0/1/2/3", "0:0:0 0:1:0 0:2:0 0:3:0", ScriptLocation::Method(1, "Draw")},
    {"DRAWRECT 1, 2, 3, 4", "ERRORDrawing commands are only allowed in Paint Events or non-function Methods", ""},
    {"DRAWRECT 1, 2, 3, 4", "ERRORDrawing commands are only allowed in Paint Events or non-function Methods", "",
     ScriptLocation::Method(2, "Calc")},
    {"DRAWPIXEL 1, 2", "112^0/1", "0:0:0 0:1:0"},
    {"DRAWIMAGE \"pic\", 1, 2", "114^0/1/2", "9:0:0 0:0:0 0:1:0"},
    // User methods called as statements.
    {"Jump 1, 2", "117^0/1", "0:0:0 0:1:0"},
    {"jump", "117", ""},
    {"Jump 1", "ERRORInvalid number of parameters given for \"Jump\"", ""},
    {"Calc", "ERRORSyntax error, or unknown command", ""},
    // Assignments and arrays.
    {"LET x = 5", "75^0/1", "1:0:0 0:0:0"},
    {"LET x += 1", "75^0/2", "1:0:0 0:0:0 6:0:0"},
    {"LET a(3) = 1", "3^1/2", "0:0:0 4:0:0 0:1:0"},
    {"LET WINDOWTOP = 10", "3^0/1", "2:5:0 0:0:0"},
    {"LET 5 = x", "ERRORNon-assignable target of LET statement", "0:0:0 1:0:0"},
    {"LET Title$ = \"a\"", "ERRORNon-assignable target of LET statement", "15:4:0 9:0:0"},
    {"LET a$ -= b$", "ERRORInvalid string operator", "10:0:0 10:1:0"},
    {"LET a$ += b$", "2^0/2", "10:0:0 10:1:0 11:0:0"},
    {"DIM names$(10)", "107^0/0", "0:0:0"},
    {"DIM count(10)", "4^1/0", "0:0:0"},
    {"DIM sizes(MAX(2, 3))", "4^2/3", "0:0:0 0:1:0 8:0:0 3:21:2"},
    {"DIM (10)", "ERRORSyntax error", ""},
    {"APPENDARRAY names$, b$", "110^0/0", "10:0:0"},
    {"APPENDARRAY count, 1", "5^1/0", "0:0:0"},
    {"INSERTARRAY names$, 1, b$", "108^0/0/1", "0:0:0 10:0:0"},
    {"REMOVEARRAY count, 2", "85^1/0", "0:0:0"},
    // Block heads and conditions.
    {"IF x = 1 THEN", "90^0/2/1/0/", "1:0:0 0:0:0"},
    {"if x = 1 then", "90^0/2/1/0/", "1:0:0 0:0:0"},
    {"IF a$ <> b$ THEN", "90^0/1/1/2/", "10:0:0 10:1:0"},
    {"IF x => 3 THEN", "90^0/5/1/0/", "1:0:0 0:0:0"},
    {"IF x >= 3 THEN", "90^0/5/1/0/", "1:0:0 0:0:0"},
    {"IF x < 3 THEN", "90^0/4/1/0/", "1:0:0 0:0:0"},
    {"IF x > 3 THEN", "90^0/3/1/0/", "1:0:0 0:0:0"},
    {"IF x <= 3 THEN", "90^0/6/1/0/", "1:0:0 0:0:0"},
    {"IF x =< 3 THEN", "90^0/6/1/0/", "1:0:0 0:0:0"},
    {"IF x THEN", "ERRORInvalid comparison operator", ""},
    {"IF x = 1", "ERRORMissing THEN at end of IF statement", ""},
    {"IF a$ = \"<\" THEN", "90^0/2/1/2/", "10:0:0 9:0:0"},
    {"IF p = q = r THEN", "90^0/2/1/0/", "1:0:0 1:1:0"},
    {"IF p$ = 1 THEN", "ERRORCan't use two different types in IF THEN command", ""},
    {"IF 1 = a THEN", "90^0/2/1/0/", "0:0:0 1:0:0"},
    {"IF a = 1 THEN", "90^0/2/1/0/", "1:0:0 0:0:0"},
    {"FOR i = 1 to 10", "86^0/1/2/", "1:0:0 0:0:0 0:1:0"},
    {"FOR i = 1 TO 10", "86^0/1/2/", "1:0:0 0:0:0 0:1:0"},
    {"FOR i = 1", "ERRORSyntax error", ""},
    {"FOR = 1 to 3", "ERRORSyntax error", ""},
    {"FOR i = 1 to 5 to 9", "ERRORSyntax error", ""},
    {"FOR i = 1 to", "ERRORSyntax error", ""},
    {"FOR a(1) = 1 to 3", "ERRORFOR loop iterator must be a number variable", "0:0:0 4:0:0"},
    {"FOR 5 = 1 to 3", "ERRORFOR loop iterator must be a number variable", "0:0:0"},
    {"SELECT CASE name$", "89^0/1/", "10:0:0"},
    {"SELECT CASE n", "89^0/0/", "1:0:0"},
    {"CASE \"x\"", "84^0/1/", "9:0:0"},
    {"CASE 1, 2", "ERRORSyntax error", ""},
    {"ON TIMER 30", "91^0/", "0:0:0"},
    {"IF x THEN FOO", "ERRORSyntax error, or unknown command", ""},
    {"IF x = 1 THEN ELSE", "ERRORELSE can only be used within IF or SELECT CASE blocks", ""},
    {"IF x = 1 THEN BEEP", "88^0/2/1/0/1", "1:0:0 0:0:0"},
    // Words that are operators elsewhere.
    {"IF j = 1 OR j = 5 THEN LET k = 1", "ERRORUnknown operator \"OR\"", "1:0:0 0:0:0"},
    {"IF j > 1 AND j < 9 THEN", "ERRORUnknown operator \"AND\"", ""},
    {"IF a$ = \"x\" OR b$ = \"y\" THEN", "ERRORUnknown operator \"OR\"", ""},
    {"IF a$ = \"x\" or b$ = \"y\" THEN BEEP", "ERRORUnknown operator \"or\"", ""},
    {"IF p OR q THEN", "ERRORUnknown operator \"OR\"", ""},
    {"IF NOT x = 1 THEN", "ERRORUnknown operator \"NOT\"", ""},
    {"IF x = Not y THEN", "ERRORUnknown operator \"Not\"", ""},
    {"IF a$ = \"rock OR paper\" THEN", "90^0/2/1/2/", "10:0:0 9:0:0"},
    {"IF a$ = \"not \"\"x\"\" or y\" THEN", "90^0/2/1/2/", "10:0:0 9:0:0"},
    {"IF INSTR(a$, \") or (\") = 5 THEN", "90^3/2/4/0/", "10:0:0 9:0:0 8:0:0 3:36:2 0:0:0"},
    {"IF not = 1 THEN", "90^0/2/1/0/", "1:0:0 0:0:0"},
    {"LET k = i MOD 5", "ERRORUnknown operator \"MOD\"", "1:0:0"},
    {"FOR i = 1 TO 10 STEP 2", "ERRORUnknown operator \"STEP\"", "1:0:0 0:0:0"},
    {"IF x = 1 THEN IF y = 2 THEN BEEP", "88^2/2/3/0/2", "1:0:0 0:0:0 1:1:0 0:1:0"},
    // Signs, THEN and TO inside quoted text are text.
    {"IF \">\" = k$ THEN", "90^0/2/1/2/", "9:0:0 10:0:0"},
    {"IF k$ <> \"<>\" THEN", "90^0/1/1/2/", "10:0:0 9:0:0"},
    {"IF a$ = \"=\" THEN", "90^0/2/1/2/", "10:0:0 9:0:0"},
    {"IF a$ >= \"=<\" THEN", "90^0/5/1/2/", "10:0:0 9:0:0"},
    {"IF INSTR(s$, \"=\") = 5 THEN", "90^3/2/4/0/", "10:0:0 9:0:0 8:0:0 3:36:2 0:0:0"},
    {"IF INSTR(s$, \"<\") > 0 THEN", "90^3/3/4/0/", "10:0:0 9:0:0 8:0:0 3:36:2 0:0:0"},
    {"IF a$ = \"go then on\" THEN BEEP", "88^0/2/1/2/1", "10:0:0 9:0:0"},
    {"IF a$ = \"x\" = \"y\" THEN", "90^0/2/1/2/", "10:0:0 9:0:0"},
    {"IF a$ = \"x\" < \"y\" THEN", "ERRORInvalid comparison operator", ""},
    {"IF a$ = \" THEN\"", "ERRORMissing THEN at end of IF statement", ""},
    {"FOR i = 1 TO LEN(\"count to ten\")", "86^0/1/3/", "1:0:0 0:0:0 9:0:0 3:35:2"},
    {"FOR i = 1 TO COUNTFIELDS(s$, \"=\")", "86^0/1/5/", "1:0:0 0:0:0 10:0:0 9:0:0 8:0:0 3:29:4"},
    {"FOR i = 1 TO 2 to 3", "ERRORSyntax error", ""},
    {"LET names$(INSTR(\"x=\", \"=\")) = \"k\"", "2^4/5", "9:0:0 9:1:0 8:0:0 3:36:2 16:0:3 9:2:0"},
    {"LET b$ = \"y\" OR \"z\"", "ERRORUnknown operator \"OR\"", "10:0:0"},
    {"LET b$ = \"y\" AND \"z\"", "ERRORUnknown operator \"AND\"", "10:0:0"},
};

class LineTable : public StatementCompilerTest, public ::testing::WithParamInterface<LineCase>
{
};

} // namespace

TEST_P(LineTable, CompilesTheLine)
{
    const LineCase& c = GetParam();
    freshTables();
    EXPECT_EQ(compile(c.source, c.location, c.insideIfOrSelect), c.expected);
    // Compared after failures too, which pins down how far a faulty line was compiled before its
    // error was found.
    EXPECT_EQ(operands(tables), c.operands);
}

INSTANTIATE_TEST_SUITE_P(Statements, LineTable, ::testing::ValuesIn(LineCases));

TEST_F(StatementCompilerTest, CompoundAssignmentReadsTargetOperatorValue)
{
    freshTables();
    // Operand 0 is x and operand 1 the literal 4; operand 2 is the expression x * 4, which is what
    // gets assigned.
    ASSERT_EQ(compile("LET x *= 4"), "75^0/2");
    ASSERT_EQ(tables.MathExpressions().size(), 1u);
    // One sign for two operands: 2 stands for multiplication, between operands 0 and 1.
    EXPECT_EQ(tables.MathExpressions()[0].signs, std::vector<uint8_t>{2});
    EXPECT_EQ(tables.MathExpressions()[0].vars, (std::vector<uint32_t>{0, 1}));
    // Written out, it is the same statement on the same expression.
    EXPECT_EQ(compile("LET x = x * 4"), "75^0/2");
    // Still one expression, because an equal one is looked up and not added again.
    EXPECT_EQ(tables.MathExpressions().size(), 1u);
}

TEST_F(StatementCompilerTest, StringAppendIsAConcatenationOfTargetAndValue)
{
    freshTables();
    ASSERT_EQ(compile("LET a$ += b$"), "2^0/2");
    // The list holds the operands to be joined, a$ then b$; the statement itself refers to it
    // through operand 2, the concatenation.
    EXPECT_EQ(StatementText::list(tables, 0), "0,1");
}

TEST_F(StatementCompilerTest, OneLineIfHoldsItsStatementAsAScriptWithoutLineNumber)
{
    freshTables();
    ASSERT_EQ(compile("IF x = 1 THEN BEEP"), "88^0/2/1/0/1");
    // The body is script 1, the last parameter of the IF. There is no ~line after the statement,
    // as this compile passes no line number.
    EXPECT_EQ(StatementText::script(tables, 1), "82/0");
    // This empty list belongs to BEEP. The IF is returned as text, so its own parameters are not
    // in the tables yet.
    EXPECT_EQ(StatementText::list(tables, 0), "");
}

TEST_F(StatementCompilerTest, OneLineIfKeepsABlockStatementAlone)
{
    freshTables();
    // The statement compiles before the condition: i, 1, 3, then x.
    ASSERT_EQ(compile("IF x = 1 THEN FOR i = 1 TO 3"), "88^3/2/1/0/1");
    // A FOR after THEN gets no lines to repeat: it is the only statement in the script.
    EXPECT_EQ(StatementText::script(tables, 1), "86/0");
    // Operands 0, 1 and 2 are i, 1 and 3, and the parameter left empty is stored as 0. The literal
    // 1 is shared with the condition, which is why the IF above reads 3/2/1.
    EXPECT_EQ(StatementText::list(tables, 0), "0,1,2,0");
}

TEST_F(StatementCompilerTest, CommandWordsComeBeforeMethodsAndMethodsBeforeRetiredWords)
{
    // Added after the four methods of the fixture, so BEEP is the fifth and PLAY the sixth.
    addMethod("BEEP", QVMethod::ReturnNone);
    addMethod("PLAY", QVMethod::ReturnNone);
    freshTables();
    EXPECT_EQ(compile("BEEP"), "82");
    // Statement 120 is the sixth method, three after Jump at 117. Without such a method the same
    // word gives the "deprecated" error, as LineCases shows.
    EXPECT_EQ(compile("play"), "120");
}

TEST_F(StatementCompilerTest, DrawingInAMethodDependsOnThatMethodItself)
{
    // A name holding " Method", and a namesake that returns a number.
    addMethod("Draw Method X", QVMethod::ReturnNone);
    // There are now two methods named Calc: number 2 returns a number and number 6 returns
    // nothing. The number in the location has to decide between them, as a search by name could
    // find the wrong one.
    addMethod("Calc", QVMethod::ReturnNone);
    freshTables();
    EXPECT_EQ(compile("DRAWOVAL 1, 2, 3, 4", ScriptLocation::Method(5, "Draw Method X")), "95^0/1/2/3");
    EXPECT_EQ(compile("FILLOVAL 1, 2, 3, 4", ScriptLocation::Method(6, "Calc")), "98^0/1/2/3");
    EXPECT_EQ(compile("FILLOVAL 1, 2, 3, 4", ScriptLocation::Method(2, "Calc")),
              "ERRORDrawing commands are only allowed in Paint Events or non-function Methods");
}

TEST_F(StatementCompilerTest, DimOfAStringArrayWithABlankBeforeItsSize)
{
    freshTables();
    // The blank must not become part of the name: parameter 0 is the names$ declared by
    // freshTables().
    EXPECT_EQ(compile("DIM names$ (4)"), "107^0/0");
    // Still a and count alone, so the line has not declared a new number array, as DIM does for a
    // name it doesn't know.
    EXPECT_EQ(tables.NumArrNames().size(), 2u);
}
