/*
 * Checks the byte record of QVParameters, a counted list of numbers. Export and Import take
 * separate widths for the items and for the count, and the reader must be given the widths the
 * writer used. The tests cover exact bytes, round trips, values that do not fit, and short input,
 * where a refused call must leave both the list and the stream position unchanged.
 */
#include "framework/files/binarystream.h"
#include "script/tables/qvparameters.h"

#include <gtest/gtest.h>

namespace {

QByteArray exported(const QVParameters& parameters, int itemWidth, int countWidth)
{
    BinaryStream stream;
    EXPECT_TRUE(parameters.Export(stream, itemWidth, countWidth));
    return stream.data();
}

QVParameters listOf(std::vector<uint32_t> items)
{
    QVParameters parameters;
    parameters.list = std::move(items);
    return parameters;
}

} // namespace

TEST(QVParametersTest, ExportWritesTheCountAndItemsInTheirWidths)
{
    struct Case {
        std::vector<uint32_t> items;
        int itemWidth;
        int countWidth;
        const char* hex;
    };
    // The count comes first and both fields are written high byte first: {7, 256} with two-byte
    // items and a one-byte count gives 02, 0007, 0100. An empty list is just a zero count.
    const Case cases[] = {
        {{}, 1, 1, "00"},
        {{}, 4, 2, "0000"},
        {{7, 255}, 1, 1, "0207ff"},
        {{7, 256}, 2, 1, "0200070100"},
        {{7, 65536}, 4, 2, "00020000000700010000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(exported(listOf(c.items), c.itemWidth, c.countWidth), QByteArray::fromHex(c.hex));
    }
}

TEST(QVParametersTest, ExportRefusesWhatItsFieldsCannotHold)
{
    BinaryStream stream;
    // Refused in turn: 256 in a one-byte item, an item width of 3, a count width of 4, and 256
    // items under a one-byte count, whose highest value is 255.
    EXPECT_FALSE(listOf({256}).Export(stream, 1, 1));
    EXPECT_FALSE(listOf({1}).Export(stream, 3, 1));
    EXPECT_FALSE(listOf({1}).Export(stream, 1, 4));
    EXPECT_FALSE(listOf(std::vector<uint32_t>(256, 1)).Export(stream, 1, 1));
    // The stream is shared by all four calls, so this shows that none of them wrote a partial
    // record before failing.
    EXPECT_TRUE(stream.data().isEmpty());
}

TEST(QVParametersTest, ImportReadsBackEveryWidth)
{
    const QVParameters original = listOf({0, 1, 200, 255});
    for (int itemWidth : {1, 2, 4}) {
        for (int countWidth : {1, 2}) {
            BinaryStream stream(exported(original, itemWidth, countWidth));
            QVParameters copy;
            ASSERT_TRUE(copy.Import(stream, itemWidth, countWidth));
            EXPECT_TRUE(copy.Equals(original));
            EXPECT_EQ(stream.remaining(), 0);
        }
    }
}

TEST(QVParametersTest, ImportRefusesATruncatedRecordAndChangesNothing)
{
    // This makes 2 + 3 * 2 = 8 bytes, and the loop cuts the record at every length below that.
    const QByteArray bytes = exported(listOf({1, 2, 3}), 2, 2);
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        BinaryStream stream(bytes.left(size));
        QVParameters parameters = listOf({9});
        EXPECT_FALSE(parameters.Import(stream, 2, 2)) << size;
        EXPECT_EQ(parameters.list, std::vector<uint32_t>{9});
        EXPECT_EQ(stream.Position(), 0);
    }
}

TEST(QVParametersTest, ImportRefusesAHugeCountWithoutTheBytesForIt)
{
    // The count reads as 65535, which would need 262140 bytes of four-byte items, but only four
    // bytes follow it.
    BinaryStream stream(QByteArray::fromHex("ffff00000001"));
    QVParameters parameters;
    EXPECT_FALSE(parameters.Import(stream, 4, 2));
    EXPECT_TRUE(parameters.list.empty());
}

TEST(QVParametersTest, EqualsComparesEntriesInOrder)
{
    EXPECT_TRUE(listOf({1, 2}).Equals(listOf({1, 2})));
    EXPECT_FALSE(listOf({1, 2}).Equals(listOf({2, 1})));
    EXPECT_FALSE(listOf({1, 2}).Equals(listOf({1, 2, 0})));
    EXPECT_TRUE(listOf({}).Equals(listOf({})));
}
