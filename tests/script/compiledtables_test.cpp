/*
 * Pins how CompiledTables hands out indexes: content that is already in a table gets its existing
 * index back, and new content goes to the end, so the order of the calls in a test decides the
 * numbers it expects. Scripts differ in that index 0 is taken from the start by the empty script.
 * Names, literals, operands, lists and expressions have separate index ranges, and Clear starts
 * them again.
 */
#include "script/tables/compiledtables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

TEST(CompiledTablesTest, StartsEmptyWithTheEmptyScriptAndGlobalSlots)
{
    CompiledTables tables;
    EXPECT_TRUE(tables.ParamType().empty());
    // The empty script holds index 0 in a new object, so the first real script gets index 1.
    ASSERT_EQ(tables.GameScripts().size(), 1u);
    EXPECT_TRUE(tables.GameScripts()[0].commands.empty());
    EXPECT_EQ(tables.CompiledGlobalScripts().size(), 21u);
}

TEST(CompiledTablesTest, EqualOperandsShareOneIndex)
{
    CompiledTables tables;
    EXPECT_EQ(tables.GetParamType(1, 0, 0), 0u);
    EXPECT_EQ(tables.GetParamType(0, 0, 0), 1u);
    EXPECT_EQ(tables.GetParamType(1, 0, 0), 0u);
    EXPECT_EQ(tables.GetParamType(4, 0, 1), 2u);
    EXPECT_EQ(tables.GetParamType(4, 0, 1), 2u);
    // The three vectors are parallel, and an operand is read across them at one index: operand 2
    // has kind 4, value 0 and pointer 1.
    EXPECT_EQ(tables.ParamType(), (std::vector<uint8_t>{1, 0, 4}));
    EXPECT_EQ(tables.ParamValue(), (std::vector<uint32_t>{0, 0, 0}));
    EXPECT_EQ(tables.ParamPtr(), (std::vector<uint32_t>{0, 0, 1}));
}

TEST(CompiledTablesTest, NumberLiteralsInternByValueWithZeroAndMinusZeroAsOne)
{
    CompiledTables tables;
    EXPECT_EQ(tables.GetNumberLiteral(1), 0u);
    EXPECT_EQ(tables.GetNumberLiteral(1.0), 0u);
    // Minus zero is asked for first and still stored as plain zero, which the signbit check below
    // proves. An equality check could not, since -0.0 == 0.0 holds for doubles.
    EXPECT_EQ(tables.GetNumberLiteral(-0.0), 1u);
    EXPECT_EQ(tables.GetNumberLiteral(0.0), 1u);
    EXPECT_EQ(tables.GetNumberLiteral(2.5), 2u);
    ASSERT_EQ(tables.NumberLiterals().size(), 3u);
    EXPECT_FALSE(std::signbit(tables.NumberLiterals()[1]));
}

TEST(CompiledTablesTest, StringLiteralsInternByteForByte)
{
    CompiledTables tables;
    // Case and leading spaces count in literals, unlike in the variable names below.
    EXPECT_EQ(tables.GetStringLiteral("Hello"), 0u);
    EXPECT_EQ(tables.GetStringLiteral("hello"), 1u);
    EXPECT_EQ(tables.GetStringLiteral(" Hello"), 2u);
    EXPECT_EQ(tables.GetStringLiteral("Hello"), 0u);
    EXPECT_EQ(tables.StringLiterals().size(), 3u);
}

TEST(CompiledTablesTest, NamesAreTrimmedKeptAsFirstWrittenAndFoldOnlyAscii)
{
    CompiledTables tables;
    EXPECT_EQ(tables.GetNumberVariable("Score"), 0u);
    EXPECT_EQ(tables.GetNumberVariable("SCORE"), 0u);
    EXPECT_EQ(tables.GetNumberVariable("  score\t"), 0u);
    // The two spellings of the accented letter differ in their second UTF-8 byte, A9 against 89,
    // which ASCII folding leaves alone. The names therefore stay two variables, although "caf" and
    // "CAF" alone would match.
    EXPECT_EQ(tables.GetNumberVariable("caf\xC3\xA9"), 1u);
    EXPECT_EQ(tables.GetNumberVariable("CAF\xC3\x89"), 2u);
    EXPECT_EQ(tables.NumVarNames(), (std::vector<QByteArray>{"Score", "caf\xC3\xA9", "CAF\xC3\x89"}));
    EXPECT_EQ(tables.NumberVariableCount(), 3u);
}

TEST(CompiledTablesTest, EachNameTableIsParallelToItsValues)
{
    CompiledTables tables;
    EXPECT_EQ(tables.GetStringVariable("a$"), 0u);
    EXPECT_EQ(tables.GetStringVariable("B$"), 1u);
    EXPECT_EQ(tables.GetStringVariable("A$"), 0u);
    EXPECT_EQ(tables.GetNumberArray("List"), 0u);
    EXPECT_EQ(tables.GetStringArray("Names$"), 0u);
    EXPECT_EQ(tables.GetStringArray("NAMES$"), 0u);
    EXPECT_EQ(tables.StringVariableCount(), 2u);
    EXPECT_EQ(tables.NumberArrayCount(), 1u);
    EXPECT_EQ(tables.StringArrayCount(), 1u);
    // Find trims and folds case as Get does, but reports a missing name as -1. "Names$" is known
    // as a string array only, so the search among number arrays fails.
    EXPECT_EQ(tables.FindNumberArray(" list "), 0);
    EXPECT_EQ(tables.FindNumberArray("Names$"), -1);
    EXPECT_EQ(tables.FindStringArray("names$"), 0);
    EXPECT_EQ(tables.StrArrNames().size(), 1u);
}

TEST(CompiledTablesTest, ListsAndExpressionsInternByContentInOrder)
{
    CompiledTables tables;
    QVParameters first;
    first.list = {1, 2};
    QVParameters reversed;
    reversed.list = {2, 1};
    EXPECT_EQ(tables.GetParamsIndex(first), 0u);
    EXPECT_EQ(tables.GetParamsIndex(reversed), 1u);
    EXPECT_EQ(tables.GetParamsIndex(first), 0u);
    // An empty list is content like any other and gets an index of its own.
    EXPECT_EQ(tables.GetParamsIndex(QVParameters()), 2u);
    EXPECT_EQ(tables.ParameterListCount(), 3u);

    QVMathExpression sum;
    // One sign joins two operands. The difference has the same operands and another sign, which is
    // enough for a second entry.
    sum.signs = {0};
    sum.vars = {0, 1};
    QVMathExpression difference = sum;
    difference.signs = {1};
    EXPECT_EQ(tables.GetMathExpIndex(sum), 0u);
    EXPECT_EQ(tables.GetMathExpIndex(difference), 1u);
    EXPECT_EQ(tables.GetMathExpIndex(sum), 0u);
}

TEST(CompiledTablesTest, ListsGivenAsValuesShareTheIndexesOfListObjects)
{
    CompiledTables tables;
    QVParameters pair;
    pair.list = {4, 9};
    const std::vector<uint32_t> same{4, 9};
    const std::vector<uint32_t> other{9};
    EXPECT_EQ(tables.GetParamsIndex(pair), 0u);
    // The span overload finds the list that the object overload added, so both work on one table.
    EXPECT_EQ(tables.GetParamsIndex(std::span<const uint32_t>(same)), 0u);
    EXPECT_EQ(tables.GetParamsIndex(std::span<const uint32_t>(other)), 1u);
    EXPECT_EQ(tables.GetParamsIndex(std::span<const uint32_t>()), 2u);
    ASSERT_EQ(tables.ParameterListCount(), 3u);
    EXPECT_TRUE(std::ranges::equal(tables.ParameterListAt(1), other));
    EXPECT_TRUE(tables.ParameterListAt(2).empty());
}

TEST(CompiledTablesTest, ScriptsDifferingOnlyInLinesAreOneForABuildAndTwoForARun)
{
    QVScript early;
    // Commands, params and linenums are parallel, with one entry for each statement.
    early.commands = {82};
    early.params = {0};
    early.linenums = {2};
    QVScript late = early;
    late.linenums = {7};

    CompiledTables run;
    EXPECT_EQ(run.GetScriptIndex(early, true), 1u);
    EXPECT_EQ(run.GetScriptIndex(late, true), 2u);
    EXPECT_EQ(run.GetScriptIndex(late, true), 2u);
    // With false the line numbers are ignored and the lowest match wins: index 1 comes back
    // although entry 2 has exactly these lines.
    EXPECT_EQ(run.GetScriptIndex(late, false), 1u);

    CompiledTables build;
    EXPECT_EQ(build.GetScriptIndex(QVScript(), false), 0u);
    EXPECT_EQ(build.GetScriptIndex(early, false), 1u);
    EXPECT_EQ(build.GetScriptIndex(late, false), 1u);
    // The entry made with false still carries the line numbers of the script that was added first.
    // A search that counts lines therefore finds early at 1, but has to add late as 2.
    EXPECT_EQ(build.GetScriptIndex(early, true), 1u);
    EXPECT_EQ(build.GetScriptIndex(late, true), 2u);
    EXPECT_EQ(build.GetScriptIndex(late, false), 1u);
}

TEST(CompiledTablesTest, ClearEmptiesEverythingButTheGlobalScriptSlots)
{
    CompiledTables tables;
    // The inner call supplies the variable's index as the operand's value; kind 1 is a number
    // variable.
    tables.GetParamType(1, tables.GetNumberVariable("X"), 0);
    tables.GetStringLiteral("a");
    tables.GetNumberArray("A");
    QVScript script;
    script.commands = {82};
    script.params = {0};
    script.linenums = {1};
    tables.GetScriptIndex(script, true);
    tables.CompiledGlobalScripts()[3] = 1;

    tables.Clear();
    EXPECT_TRUE(tables.ParamType().empty());
    EXPECT_TRUE(tables.NumVarNames().empty());
    EXPECT_TRUE(tables.StringLiterals().empty());
    EXPECT_EQ(tables.FindNumberArray("A"), -1);
    EXPECT_EQ(tables.GameScripts().size(), 1u);
    // The slot keeps its 1 while the script table is back to the empty script alone, so the number
    // has a script behind it again only once a new one is added.
    EXPECT_EQ(tables.CompiledGlobalScripts()[3], 1u);
    EXPECT_EQ(tables.GetNumberVariable("Y"), 0u);
    EXPECT_EQ(tables.GetScriptIndex(script, true), 1u);
}

TEST(CompiledTablesTest, OperandsInternByKindValueAndPointerAfterEntriesReadFromAFile)
{
    CompiledTables tables;
    // A game data file may hold equal operands: the lowest index is the one found.
    tables.AppendOperand(CompiledTables::NumberVariable, 5, 0);
    // AppendOperand does not look for an equal entry, so operands 0 and 1 are the same here and
    // the array element becomes operand 2.
    tables.AppendOperand(CompiledTables::NumberVariable, 5, 0);
    tables.AppendOperand(CompiledTables::NumberArrayElement, 5, 7);
    // The rows differ from the appended operands in a single field or two, so a search that left
    // out kind, value or pointer would return a wrong index. The value 4000000000 does not fit a
    // signed 32-bit number.
    const struct {
        uint8_t kind;
        uint32_t value;
        uint32_t pointer;
        uint32_t index;
    } cases[] = {
        {CompiledTables::NumberVariable, 5, 0, 0},
        {CompiledTables::NumberArrayElement, 5, 7, 2},
        {CompiledTables::NumberArrayElement, 5, 0, 3},
        {CompiledTables::StringVariable, 5, 0, 4},
        {CompiledTables::NumberVariable, 4000000000u, 0, 5},
        {CompiledTables::NumberVariable, 6, 0, 6},
    };
    // The first pass adds operands 3 to 6 and the second must find them again, which leaves 3 + 4
    // = 7 entries.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : cases)
            EXPECT_EQ(tables.GetParamType(c.kind, c.value, c.pointer), c.index) << int(c.kind) << " " << c.value;
    }
    EXPECT_EQ(tables.ParamType().size(), 7u);

    tables.Clear();
    // This operand had index 4 before Clear; getting 0 now shows that the search has forgotten the
    // old entries too.
    EXPECT_EQ(tables.GetParamType(CompiledTables::StringVariable, 5, 0), 0u);
    EXPECT_EQ(tables.GetParamType(CompiledTables::NumberVariable, 5, 0), 1u);
}
