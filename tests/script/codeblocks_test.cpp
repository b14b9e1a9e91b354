/*
 * Checks how CreateCodeBlocks folds flat statement lists into single statements whose bodies are
 * stored as numbered scripts in the tables. Tests write their input as compact text, which
 * statementsFrom turns into a StatementList; build then runs the folding and returns either the
 * readable output or an error with its line. The fixture's tables last for a whole test, so script
 * numbers carry on from one build call to the next.
 */
#include "script/compiler/codeblocks.h"
#include "script/tables/compiledtables.h"
#include "script/compiler/statementrecords.h"
#include "statementtext.h"

#include <QList>
#include <gtest/gtest.h>

using StatementText::readable;
using StatementText::script;

namespace {

// Statements from their readable text: "90^3/2/4/0/~1|82~2", with ^ the
// command separator, / the argument separator, ~ the line and | a new line.
StatementList statementsFrom(const std::string& text)
{
    StatementList statements;
    for (const QByteArray& line : QByteArray::fromStdString(text).split('|')) {
        const qsizetype tilde = line.indexOf('~');
        const QByteArray body = tilde < 0 ? line : line.first(tilde);
        const uint32_t number = tilde < 0 ? 0 : line.sliced(tilde + 1).toUInt();
        const qsizetype caret = body.indexOf('^');
        statements.add((caret < 0 ? body : body.first(caret)).toUInt(), number);
        if (caret < 0)
            continue;
        QList<QByteArray> fields = body.sliced(caret + 1).split('/');
        // A trailing slash leaves an empty last field: 90^3/2/4/0/ gives the arguments 3, 2, 4 and
        // 0 and a call to openLast, not a fifth argument of 0.
        const bool open = fields.size() > 1 && fields.last().isEmpty();
        if (open)
            fields.removeLast();
        for (const QByteArray& field : fields)
            statements.addArgument(field.toUInt());
        if (open)
            statements.openLast();
    }
    return statements;
}

struct BuildCase {
    const char* name;
    const char* statements;
    const char* built; // readable, or "ERROR" + message + "~" + line
};

// GoogleTest prints parameters through this operator, so a failure shows the case name instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const BuildCase& c)
{
    return out << c.name;
}

class CodeBlocksTest : public ::testing::Test
{
protected:
    std::string build(const char* text, bool keepLineNumbers)
    {
        StatementList output;
        CodeBlocks::BlockError error;
        if (!blocks.CreateCodeBlocks(statementsFrom(text), keepLineNumbers, output, error))
            return "ERROR" + error.message.toStdString() + "~" + std::to_string(error.line);
        return readable(output.text());
    }

    // Members are constructed in declaration order, and records needs tables just as blocks needs
    // records, so this order must stay.
    CompiledTables tables;
    StatementRecords records{tables};
    CodeBlocks blocks{records};
};

// Stored bodies are numbered from 1, inner blocks first, and 0 is the empty script. A 90 block
// gains the script numbers of its two branches. An 89 block becomes 19 with a value and script
// pair for each case, then the else script: two cases and an else give 0/0, 1/1, 2/2 and 3, seven
// arguments.
const BuildCase BuildCases[] = {
    {"WorkedExampleWithoutLineNumbers", "90^3/2/4/0/|82|87|82|94", "90^3/2/4/0/1/1"},
    {"ElseWithNothingAfterIt", "90^3/2/4/0/|82|87|94", "90^3/2/4/0/1"},
    {"NothingBeforeElse", "90^3/2/4/0/|87|82|94", "90^3/2/4/0/0/1"},
    {"SecondElseOfAnIfIsDropped", "90^3/2/4/0/|82|87|8|87|10|94", "90^3/2/4/0/1/2"},
    {"ElseOfASelectInsideAnIf", "90^3/2/4/0/|89^0/0/|84^1/0/|82|87|8|93|94", "90^3/2/4/0/3"},
    {"ElseOfAnIfInsideACase", "89^0/0/|84^1/0/|90^3/2/4/0/|82|87|8|94|93", "19^0/0/1/3"},
    {"SelectWithOneCaseHasFourArguments", "89^0/0/|84^1/0/|82|93", "19^0/0/1/1"},
    {"SelectWithTwoCasesAndElseHasSeven", "89^0/0/|84^1/0/|82|84^2/0/|8|87|10|93", "19^0/0/1/1/2/2/3"},
    {"EndIfEndsASelect", "89^0/0/|84^1/0/|82|94", "19^0/0/1/1"},
    {"NestedLoops", "86^0/1/2/|91^3/|82|92|83", "86^0/1/2/2"},
    {"BlockOpenAtTheEndIsDropped", "82|86^0/1/2/|8", "82"},
    {"StatementsOutsideBlocksStay", "82|90^3/2/4/0/|8|94|10", "82|90^3/2/4/0/1|10"},
    {"EmptySelect", "89^0/0/|93", "ERROREmpty SELECT CASE structure.~0"},
    {"ElseBeforeAnyCase", "89^0/0/|87|93", "ERRORCan't have an ELSE without at least one CASE.~0"},
    {"SecondElseOfASelect", "89^0/0/|84^1/0/|87|87|93", "ERROROnly one ELSE allowed for each SELECT CASE.~0"},
    {"CaseOfAnotherType", "89^0/0/|84^1/1/|93", "ERRORCASE type must match SELECT CASE type.~0"},
};

class BuildTable : public CodeBlocksTest, public ::testing::WithParamInterface<BuildCase>
{
};

} // namespace

TEST_P(BuildTable, ReplacesEveryBlock)
{
    EXPECT_EQ(build(GetParam().statements, false), GetParam().built);
}

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Blocks, BuildTable, ::testing::ValuesIn(BuildCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CodeBlocksTest, WorkedExampleWithLineNumbers)
{
    EXPECT_EQ(build("90^3/2/4/0/~1|82~2|87~3|82~4|94~5", true), "90^3/2/4/0/1/2~1");
    EXPECT_EQ(script(tables, 1), "82/0~2 0/0");
    EXPECT_EQ(script(tables, 2), "82/0~4 0/0");
    // The empty script 0 is an entry too, so two stored bodies make three.
    ASSERT_EQ(tables.GameScripts().size(), 3u);
    EXPECT_EQ(StatementText::list(tables, 0), "");
}

TEST_F(CodeBlocksTest, LineNumbersOfBlocksAreTheirOpeners)
{
    EXPECT_EQ(build("86^0/1/2/~1|82~2|83~3", true), "86^0/1/2/1~1");
    // The build above took script 1, so in 1/2 the case value 1 is followed by script 2.
    EXPECT_EQ(build("89^0/0/~4|84^1/0/~5|82~6|93~7", true), "19^0/0/1/2~4");
    // An error carries the line of the offending statement, here the else on 5, not that of the
    // opener on 4.
    EXPECT_EQ(build("89^0/0/~4|87~5|93~6", true), "ERRORCan't have an ELSE without at least one CASE.~5");
}

TEST_F(CodeBlocksTest, IfInternsNestedThenNestedElseThenThenElse)
{
    // The loop bodies 82 and 8 take scripts 1 and 2 before either branch is stored. The branches
    // follow as 3 and 4, so the first branch has to wait until the else part has been worked
    // through.
    EXPECT_EQ(build("90^3/2/4/0/|86^0/1/2/|82|83|87|86^0/1/2/|8|83|94", false), "90^3/2/4/0/3/4");
    EXPECT_EQ(script(tables, 1), "82/0 0/0");
    EXPECT_EQ(script(tables, 2), "8/0 0/0");
    EXPECT_EQ(script(tables, 3), "86/1 0/0");
    EXPECT_EQ(script(tables, 4), "86/2 0/0");
}

TEST_F(CodeBlocksTest, CaseBodiesBeforeAMismatchStayInterned)
{
    EXPECT_EQ(build("89^0/0/|84^1/0/|82|84^2/0/|8|84^5/1/|93", false),
              "ERRORCASE type must match SELECT CASE type.~0");
    // The two entries are the empty script and the 82 body; the 8 body just before the mismatched
    // case is not stored.
    EXPECT_EQ(tables.GameScripts().size(), 2u);
    EXPECT_EQ(script(tables, 1), "82/0 0/0");
}

TEST_F(CodeBlocksTest, EqualBodiesShareAScriptOnlyWithoutLineNumbers)
{
    EXPECT_EQ(build("90^3/2/4/0/|82|94|90^3/2/4/0/|82|94", false), "90^3/2/4/0/1|90^3/2/4/0/1");
    EXPECT_EQ(build("90^3/2/4/0/~1|82~2|94~3|90^3/2/4/0/~4|82~5|94~6", true),
              "90^3/2/4/0/2~1|90^3/2/4/0/3~4");
}
