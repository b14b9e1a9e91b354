#include "script/tables/compiledtables.h"
#include "script/compiler/statementlist.h"
#include "script/compiler/statementrecords.h"
#include "statementtext.h"

#include <gtest/gtest.h>

using StatementText::list;
using StatementText::script;

class StatementRecordsTest : public ::testing::Test
{
protected:
    // Must stay above records, which is constructed from it; members are built in the order they
    // are declared.
    CompiledTables tables;
    StatementRecords records{tables};
    StatementList statements;
};

TEST_F(StatementRecordsTest, NoStatementsIsTheEmptyScript)
{
    EXPECT_EQ(records.CreateQVScript(statements, 0, true), 0);
    EXPECT_EQ(tables.GameScripts().size(), 1u);
    EXPECT_EQ(tables.ParameterListCount(), 0u);
}

TEST_F(StatementRecordsTest, StatementsWithoutArgumentsShareTheEmptyList)
{
    statements.add(83, 1);
    statements.add(82, 2);
    statements.appendEmpty();
    EXPECT_EQ(records.CreateQVScript(statements, 0, true), 1);
    EXPECT_EQ(script(tables, 1), "83/0~1 82/0~2 0/0");
    EXPECT_EQ(tables.ParameterListCount(), 1u);
}

TEST_F(StatementRecordsTest, AnOpenLastFieldReadsZero)
{
    statements.add(14);
    statements.addArgument(5);
    statements.openLast();
    EXPECT_EQ(StatementText::readable(statements.text(0)), "14^5/");
    EXPECT_EQ(records.CreateQVScript(statements, 0, false), 1);
    EXPECT_EQ(list(tables, 0), "5,0");
}

TEST_F(StatementRecordsTest, ScriptsDifferingOnlyInLinesAreOneOnlyWithoutLineNumbers)
{
    statements.add(82, 3);
    StatementList moved;
    moved.add(82, 7);
    EXPECT_EQ(records.CreateQVScript(statements, 0, false), 1);
    EXPECT_EQ(records.CreateQVScript(moved, 0, false), 1);
    EXPECT_EQ(records.CreateQVScript(moved, 0, true), 2);
    EXPECT_EQ(records.CreateQVScript(statements, 0, true), 1);
    EXPECT_EQ(tables.GameScripts().size(), 3u);
}

TEST_F(StatementRecordsTest, StatementsFromAnIndexOn)
{
    statements.add(82);
    statements.add(8);
    // Starting at 1 skips command 82; starting at 2, the count itself, leaves nothing and gives
    // the empty script.
    EXPECT_EQ(records.CreateQVScript(statements, 1, false), 1);
    EXPECT_EQ(script(tables, 1), "8/0");
    EXPECT_EQ(records.CreateQVScript(statements, 2, false), 0);
}

TEST_F(StatementRecordsTest, ArgumentTextReadsTheNumberAtTheStartOfEveryField)
{
    statements.add(20);
    statements.addArgumentText(QByteArray("12") + char(31) + "x7" + char(31) + "3y" + char(31));
    // "12" gives 12, "x7" starts with no digit and gives 0, "3y" gives 3, and the closing
    // separator opens a fourth, empty field that reads 0.
    EXPECT_EQ(StatementText::readable(statements.text(0)), "20^12/0/3/0");
}

TEST_F(StatementRecordsTest, AScriptHoldsAtMost65535Statements)
{
    for (size_t i = 0; i < StatementRecords::MaxStatements; ++i)
        statements.add(82);
    EXPECT_EQ(records.CreateQVScript(statements, 0, false), 1);
    statements.add(82);
    // One statement too many is refused with -1, and the tables keep just the empty script and the
    // one stored before.
    EXPECT_EQ(records.CreateQVScript(statements, 0, false), -1);
    EXPECT_EQ(tables.GameScripts().size(), 2u);
}
