/*
 * Checks that the values of a run are sized from the compiled tables and can be reset without
 * changing them.
 */
#include "script/tables/compiledtables.h"
#include "script/tables/scriptvariables.h"

#include <gtest/gtest.h>

TEST(ScriptVariablesTest, ResetGivesOneFreshValuePerNameAndLeavesTheTablesAlone)
{
    // Names are declared before the run is built, since each one's position in the tables is the
    // index of its value.
    CompiledTables tables;
    tables.GetNumberVariable("A");
    tables.GetNumberVariable("B");
    tables.GetStringVariable("S$");
    tables.GetNumberArray("List");
    tables.GetStringArray("Names$");
    tables.GetStringArray("Other$");

    ScriptVariables run(tables);
    // Changes one value of each kind, so that Reset() has something to undo.
    run.NumberVariables[1] = 7;
    run.StringVariables[0] = "x";
    run.NumberArrays[0].thearray = {1, 2};
    run.StringArrays[1].thearray = {"a"};

    run.Reset(tables);
    EXPECT_EQ(run.NumberVariables, (std::vector<double>{0, 0}));
    EXPECT_EQ(run.StringVariables, std::vector<QByteArray>{QByteArray()});
    ASSERT_EQ(run.NumberArrays.size(), 1u);
    EXPECT_TRUE(run.NumberArrays[0].thearray.empty());
    ASSERT_EQ(run.StringArrays.size(), 2u);
    EXPECT_TRUE(run.StringArrays[1].thearray.empty());
    EXPECT_EQ(tables.NumberVariableCount(), 2u);
}
