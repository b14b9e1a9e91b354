/*
 * Fills CompiledTables by hand, writes them with CompiledTablesWriter and reads the bytes back
 * with GameDataReader, so that both the values and the chosen field widths can be compared. Fields
 * are 1, 2 or 4 bytes wide depending on the largest number or on how many entries a table has, and
 * the cases sit on both sides of each change of width. The last test covers tables that the format
 * cannot hold.
 */
#include "framework/files/binarystream.h"
#include "gamedatareader.h"
#include "script/tables/compiledtables.h"
#include "script/tables/compiledtableswriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
// write the test goes on with whatever the stream holds.
QByteArray sectionOf(const CompiledTables& tables)
{
    BinaryStream stream;
    const Result<void> written = CompiledTablesWriter::Write(stream, tables);
    EXPECT_TRUE(written.ok()) << qPrintable(written.problem().message);
    return stream.data();
}

GameDataReader::Tables readBack(const CompiledTables& tables)
{
    GameDataReader::Tables read;
    // An empty problem text means success. On a failure the tables read so far are still returned,
    // so further mismatches may follow from the first.
    const QString problem = GameDataReader::readTables(sectionOf(tables), read);
    EXPECT_TRUE(problem.isEmpty()) << qPrintable(problem);
    return read;
}

// Operands 0 to count - 1, each a number literal operand of its own.
void addOperands(CompiledTables& tables, uint32_t count)
{
    // The values all differ, so no two operands are merged and operand i gets index i, provided
    // the table was empty before.
    for (uint32_t i = 0; i < count; ++i)
        tables.GetParamType(CompiledTables::NumberLiteral, i, 0);
}

QVParameters listOf(std::vector<uint32_t> items)
{
    QVParameters list;
    list.list = std::move(items);
    return list;
}

QVScript scriptOf(std::vector<uint16_t> commands, std::vector<uint32_t> lists)
{
    QVScript script;
    // The line numbers take their count from commands, so this must come before commands is moved
    // away on the next line.
    script.linenums.assign(commands.size(), 0);
    script.commands = std::move(commands);
    script.params = std::move(lists);
    return script;
}

QVMathExpression expressionOf(std::vector<uint8_t> signs, std::vector<uint32_t> operands)
{
    QVMathExpression expression;
    expression.signs = std::move(signs);
    expression.vars = std::move(operands);
    return expression;
}

} // namespace

TEST(CompiledTablesWriterTest, OnlyTheEmptyScript)
{
    // The bytes are spelled out instead of read back, which fixes the order and size of the fields
    // without relying on the reader. Even empty tables write their counts and widths, 31 bytes in
    // all, and the empty script appears only as the last index 0.
    const QByteArray expected = QByteArray::fromHex("00000000" "01" "01"  // no operands, widths 1
                                                    "00000000" "01"       // no lists, count width 1
                                                    "00000000"            // last script index 0
                                                    "0000" "0000" "0000"  // number tables
                                                    "00000000"            // no expressions
                                                    "0000" "0000" "0000"); // string tables
    EXPECT_EQ(sectionOf(CompiledTables()), expected);
}

TEST(CompiledTablesWriterTest, ValueAndPointerWidthsFollowTheLargest)
{
    // The step to a wider field comes one number early: 254 still takes one byte but 255 takes
    // two, and 65535 already takes four.
    const std::pair<uint32_t, int> cases[] = {{0, 1}, {254, 1}, {255, 2}, {65534, 2}, {65535, 4}, {0xFFFFFFFF, 4}};
    for (const auto& [largest, width] : cases) {
        CompiledTables values;
        values.GetParamType(CompiledTables::NumberVariable, 3, 1);
        // Values and pointers get their widths separately. Here the pointers are at most 2 and
        // stay at one byte while the value grows; the second half of the loop swaps the roles.
        values.GetParamType(CompiledTables::StringArrayElement, largest, 2);
        const GameDataReader::Tables read = readBack(values);
        EXPECT_EQ(read.valueWidth, width) << largest;
        EXPECT_EQ(read.pointerWidth, 1) << largest;
        EXPECT_EQ(read.operands, (std::vector<GameDataReader::Operand>{{1, 3, 1}, {16, largest, 2}}));

        CompiledTables pointers;
        pointers.GetParamType(CompiledTables::NumberArrayElement, 7, largest);
        const GameDataReader::Tables readPointers = readBack(pointers);
        EXPECT_EQ(readPointers.pointerWidth, width) << largest;
        EXPECT_EQ(readPointers.valueWidth, 1) << largest;
        EXPECT_EQ(readPointers.operands, (std::vector<GameDataReader::Operand>{{4, 7, largest}}));
    }
}

TEST(CompiledTablesWriterTest, OperandIndexWidthFollowsTheOperandCount)
{
    // What counts is the last index, one less than the count: 256 operands end at index 255 and
    // fit one byte, 257 end at 256 and need two.
    const std::pair<uint32_t, int> cases[] = {{1, 1}, {256, 1}, {257, 2}, {65536, 2}, {65537, 4}};
    for (const auto& [count, width] : cases) {
        CompiledTables tables;
        addOperands(tables, count);
        const uint32_t last = count - 1;
        // The last index is used in a list and in an expression, so a field too narrow for it
        // would show: 256 cut to one byte would read back as 0.
        tables.GetParamsIndex(listOf({last, 0}));
        tables.GetMathExpIndex(expressionOf({2}, {0, last}));
        const GameDataReader::Tables read = readBack(tables);
        EXPECT_EQ(read.operandWidth, width) << count;
        EXPECT_EQ(read.operands.size(), count);
        EXPECT_EQ(read.lists, (std::vector<std::vector<uint32_t>>{{last, 0}})) << count;
        ASSERT_EQ(read.expressions.size(), 1u);
        EXPECT_EQ(read.expressions[0].signs, std::vector<uint8_t>{2});
        EXPECT_EQ(read.expressions[0].operands, (std::vector<uint32_t>{0, last})) << count;
    }
}

TEST(CompiledTablesWriterTest, CountWidthGrowsForLongLists)
{
    // A list of 65535 entries still has a two-byte count, unlike an operand value of that size.
    // One entry more is refused, as the last test shows.
    const std::pair<uint32_t, int> cases[] = {{0, 1}, {254, 1}, {255, 2}, {65535, 2}};
    for (const auto& [length, width] : cases) {
        CompiledTables tables;
        addOperands(tables, 3);
        // The longest list sets the count width for the whole table, so this list of one entry
        // must also read back correctly behind a two-byte count.
        tables.GetParamsIndex(listOf({1}));
        tables.GetParamsIndex(listOf(std::vector<uint32_t>(length, 2)));
        const GameDataReader::Tables read = readBack(tables);
        EXPECT_EQ(read.countWidth, width) << length;
        ASSERT_EQ(read.lists.size(), 2u);
        EXPECT_EQ(read.lists[0], std::vector<uint32_t>{1});
        EXPECT_EQ(read.lists[1], std::vector<uint32_t>(length, 2));
    }
}

TEST(CompiledTablesWriterTest, ListIndexWidthInScriptsFollowsTheListCount)
{
    // A table with no lists is a case of its own and gives four bytes, although the scripts then
    // only hold the list index 0.
    const std::pair<uint32_t, int> cases[] = {{0, 4}, {1, 1}, {256, 1}, {257, 2}, {65536, 2}, {65537, 4}};
    for (const auto& [count, width] : cases) {
        CompiledTables tables;
        // List i holds operand i, so there must be as many operands as lists; one is added even
        // when there are no lists.
        addOperands(tables, std::max(count, 1u));
        for (uint32_t i = 0; i < count; ++i)
            tables.GetParamsIndex(listOf({i}));
        // The count is unsigned, so 0 - 1 would wrap round to 4294967295.
        const uint32_t last = count == 0 ? 0 : count - 1;
        tables.GetScriptIndex(scriptOf({3, 114}, {0, last}), false);
        // The empty script is found at index 0 and adds nothing, so two scripts are read back and
        // not three.
        tables.GetScriptIndex(scriptOf({}, {}), false);
        tables.GetScriptIndex(scriptOf({7}, {last}), false);
        const GameDataReader::Tables read = readBack(tables);
        EXPECT_EQ(read.listWidth, width) << count;
        EXPECT_EQ(read.lists.size(), count);
        using S = GameDataReader::Statement;
        EXPECT_EQ(read.scripts, (std::vector<std::vector<S>>{{{3, 0}, {114, last}}, {{7, last}}})) << count;
    }
}

TEST(CompiledTablesWriterTest, LiteralsAndCounts)
{
    CompiledTables tables;
    for (double value : {0.5, -3.0, 1e300, 65536.25})
        tables.GetNumberLiteral(value);
    tables.GetStringLiteral("");
    tables.GetStringLiteral("caf\xC3\xA9 \"quoted\"");
    // This is the longest literal that is accepted; the next test shows 65536 bytes being refused.
    tables.GetStringLiteral(QByteArray(65535, 'x'));
    // Variables and arrays are compared by number only, as the reader's tables hold a count for
    // them.
    tables.GetNumberVariable("a");
    tables.GetNumberVariable("b");
    tables.GetNumberArray("list");
    tables.GetStringVariable("s$");
    tables.GetStringArray("names$");
    tables.GetStringArray("more$");
    tables.GetStringArray("most$");

    const GameDataReader::Tables read = readBack(tables);
    // The doubles are compared exactly, so they must be written at full precision.
    EXPECT_EQ(read.numberLiterals, (std::vector<double>{0.5, -3.0, 1e300, 65536.25}));
    EXPECT_EQ(read.stringLiterals, (std::vector<QByteArray>{"", "caf\xC3\xA9 \"quoted\"", QByteArray(65535, 'x')}));
    EXPECT_EQ(read.numberVariables, 2);
    EXPECT_EQ(read.numberArrays, 1);
    EXPECT_EQ(read.stringVariables, 1);
    EXPECT_EQ(read.stringArrays, 3);
}

TEST(CompiledTablesWriterTest, TablesTooLargeForTheirFieldsAreRefused)
{
    struct Case {
        const char* name;
        std::function<void(CompiledTables&)> fill;
        QString message;
    };
    // The size cases go just one past the limit of 65535, and their entries are all different
    // where equal ones would be merged into one.
    const Case cases[] = {
        {"number literals",
         [](CompiledTables& t) {
             for (int i = 0; i < 65536; ++i)
                 t.GetNumberLiteral(i);
         },
         QStringLiteral("Too many number literals. The game can't be built.")},
        {"number variables",
         [](CompiledTables& t) {
             for (int i = 0; i < 65536; ++i)
                 t.GetNumberVariable(QByteArray::number(i));
         },
         QStringLiteral("Too many number variables. The game can't be built.")},
        {"string arrays",
         [](CompiledTables& t) {
             for (int i = 0; i < 65536; ++i)
                 t.GetStringArray(QByteArray::number(i) + '$');
         },
         QStringLiteral("Too many string arrays. The game can't be built.")},
        {"long literal", [](CompiledTables& t) { t.GetStringLiteral(QByteArray(65536, 'x')); },
         QStringLiteral("A string literal is longer than 65535 bytes. The game can't be built.")},
        {"long script",
         [](CompiledTables& t) { t.GetScriptIndex(scriptOf(std::vector<uint16_t>(65536, 1), std::vector<uint32_t>(65536, 0)), false); },
         QStringLiteral("A script has more than 65535 statements. The game can't be built.")},
        {"long list",
         [](CompiledTables& t) {
             addOperands(t, 1);
             t.GetParamsIndex(listOf(std::vector<uint32_t>(65536, 0)));
         },
         QStringLiteral("An argument list has more than 65535 entries. The game can't be built.")},
        {"script number in a narrow list",
         [](CompiledTables& t) {
             // Two operands make the index fields one byte wide. A list may also hold a script
             // number, and 300 does not fit such a field: cut to one byte it would read back as
             // 44.
             addOperands(t, 2);
             t.GetParamsIndex(listOf({1, 300}));
         },
         QStringLiteral("An argument list holds the number 300, which does not fit its 1-byte field in the game "
                        "data file. The game can't be built.")},
    };
    for (const Case& c : cases) {
        CompiledTables tables;
        c.fill(tables);
        BinaryStream stream;
        // The stream has content before the call. Finding just that afterwards shows that a
        // refused write leaves no partial section behind.
        stream.Write("head");
        EXPECT_EQ(CompiledTablesWriter::Write(stream, tables).problem().message, c.message) << c.name;
        EXPECT_EQ(stream.data(), QByteArray("head")) << c.name;
    }
}
