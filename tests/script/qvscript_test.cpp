/*
 * Checks the byte record of QVScript, which holds command numbers and, for each, an index into the
 * parameter lists. The caller passes the number of lists to both Export and Import, and that
 * number sets how wide each index is, so both sides must pass the same one. Line numbers are not
 * part of the record, which is why Equals can be told to ignore them.
 */
#include "framework/files/binarystream.h"
#include "script/tables/qvscript.h"

#include <gtest/gtest.h>

namespace {

QVScript scriptOf(std::vector<uint16_t> commands, std::vector<uint32_t> params, std::vector<uint32_t> lines = {})
{
    QVScript script;
    script.commands = std::move(commands);
    script.params = std::move(params);
    // The size is taken from script.commands because the commands argument has already been moved
    // from. Without given lines, each command gets line number 0.
    script.linenums = lines.empty() ? std::vector<uint32_t>(script.commands.size(), 0) : std::move(lines);
    return script;
}

QByteArray exported(const QVScript& script, size_t lists)
{
    BinaryStream stream;
    EXPECT_TRUE(script.Export(stream, lists));
    return stream.data();
}

} // namespace

TEST(QVScriptTest, AnEmptyScriptIsTwoZeroBytes)
{
    EXPECT_EQ(exported(QVScript(), 1), QByteArray::fromHex("0000"));
}

TEST(QVScriptTest, TheListIndexWidthFollowsTheNumberOfLists)
{
    struct Case {
        size_t lists;
        const char* hex;
    };
    // One byte covers indexes 0 to 255, so 256 lists still fit and 257 need two bytes. The next
    // step to four bytes comes at 65537, and 0 lists also selects four bytes. Each record starts
    // with the count 0001 and command 20 as 0014.
    const Case cases[] = {
        {0, "0001001400000003"},
        {1, "0001001403"},
        {256, "0001001403"},
        {257, "000100140003"},
        {65536, "000100140003"},
        {65537, "0001001400000003"},
    };
    const QVScript script = scriptOf({20}, {3}, {12});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lists);
        EXPECT_EQ(exported(script, c.lists), QByteArray::fromHex(c.hex));
    }
}

TEST(QVScriptTest, ImportReadsBackEveryWidthWithoutLineNumbers)
{
    const QVScript original = scriptOf({3, 75, 65535}, {0, 255, 7}, {1, 2, 9});
    for (size_t lists : {size_t(0), size_t(256), size_t(257), size_t(65537)}) {
        BinaryStream stream(exported(original, lists));
        QVScript copy;
        ASSERT_TRUE(copy.Import(stream, lists)) << lists;
        EXPECT_TRUE(copy.Equals(original, false));
        EXPECT_EQ(copy.linenums, std::vector<uint32_t>(3, 0));
        EXPECT_EQ(stream.remaining(), 0);
    }
}

TEST(QVScriptTest, ImportRefusesATruncatedRecordAndChangesNothing)
{
    // With 300 lists an index takes two bytes, so the record is 2 + 2 * 2 + 2 * 2 = 10 bytes long.
    const QByteArray bytes = exported(scriptOf({1, 2}, {3, 4}), 300);
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        BinaryStream stream(bytes.left(size));
        QVScript script = scriptOf({9}, {9});
        EXPECT_FALSE(script.Import(stream, 300)) << size;
        EXPECT_EQ(script.commands, std::vector<uint16_t>{9});
        EXPECT_EQ(stream.Position(), 0);
    }
}

TEST(QVScriptTest, ExportRefusesAnIndexWiderThanItsField)
{
    BinaryStream stream;
    // For 256 lists the index field is one byte, and 256 is one past the last valid index.
    EXPECT_FALSE(scriptOf({1}, {256}).Export(stream, 256));
    EXPECT_TRUE(stream.data().isEmpty());
}

TEST(QVScriptTest, LineNumbersCountOnlyWhenAsked)
{
    const QVScript a = scriptOf({3}, {1}, {4});
    const QVScript b = scriptOf({3}, {1}, {8});
    EXPECT_TRUE(a.Equals(b, false));
    EXPECT_FALSE(a.Equals(b, true));
    EXPECT_FALSE(a.Equals(scriptOf({3}, {2}, {4}), false));

    // The error flag takes no part in the comparison, even when line numbers do.
    QVScript flagged = a;
    flagged.error = true;
    EXPECT_TRUE(a.Equals(flagged, true));
}
