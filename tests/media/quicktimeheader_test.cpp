#include "media/sounds/quicktimeheader.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QByteArray be32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray be64(quint64 value)
{
    QByteArray bytes(8, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray box(const char* type, const QByteArray& payload)
{
    return be32(quint32(8 + payload.size())) + QByteArray(type) + payload;
}

// The moov box of a movie whose one chunk starts at offset.
QByteArray moov(quint64 offset, bool wideOffsets)
{
    const QByteArray table = wideOffsets ? box("co64", be32(0) + be32(1) + be64(offset))
                                         : box("stco", be32(0) + be32(1) + be32(quint32(offset)));
    return box("moov", box("trak", box("mdia", box("minf", box("stbl", table)))));
}

qint64 chunkOffset(const QByteArray& bytes)
{
    qint64 at = bytes.indexOf("stco");
    if (at >= 0)
        return qFromBigEndian<quint32>(bytes.constData() + at + 12);
    at = bytes.indexOf("co64");
    return at < 0 ? -1 : qint64(qFromBigEndian<quint64>(bytes.constData() + at + 12));
}

TEST(QuickTimeHeader, FtypIsTheThirtyTwoBytesTheProjectReaderKnows)
{
    const QByteArray expected = QByteArray::fromHex("00000020" "66747970" "71742020" "00000200" "71742020")
                              + QByteArray(12, '\0');
    EXPECT_EQ(QuickTimeHeader::ftyp(), expected);
    EXPECT_EQ(expected.size(), QuickTimeHeader::size);
}

struct GoodCase {
    const char* name;
    bool wideOffsets;
    qint64 delta;
};

class QuickTimeHeaderMove : public ::testing::TestWithParam<GoodCase> {};

TEST_P(QuickTimeHeaderMove, MovesEveryChunkOffsetAlongWithTheMedia)
{
    const GoodCase c = GetParam();
    const QByteArray original = moov(48, c.wideOffsets);
    QByteArray bytes = original;
    ASSERT_TRUE(QuickTimeHeader::moveChunkOffsets(bytes, c.delta, 20));
    EXPECT_EQ(bytes.size(), original.size());
    EXPECT_EQ(chunkOffset(bytes), 48 + c.delta);
}

INSTANTIATE_TEST_SUITE_P(Movies, QuickTimeHeaderMove,
                         ::testing::Values(GoodCase{"Offsets", false, 32}, GoodCase{"WideOffsets", true, 32},
                                           GoodCase{"Back", false, -12}, GoodCase{"Nowhere", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    QByteArray bytes;
};

class QuickTimeHeaderRefusal : public ::testing::TestWithParam<BadCase> {};

TEST_P(QuickTimeHeaderRefusal, LeavesABrokenMoovUnchanged)
{
    QByteArray bytes = GetParam().bytes;
    EXPECT_FALSE(QuickTimeHeader::moveChunkOffsets(bytes, 32, 20));
    EXPECT_EQ(bytes, GetParam().bytes);
}

QByteArray withCount(quint32 count)
{
    QByteArray bytes = moov(48, false);
    const qint64 at = bytes.indexOf("stco");
    bytes.replace(at + 8, 4, be32(count));
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Movies, QuickTimeHeaderRefusal,
    ::testing::Values(BadCase{"Truncated", moov(48, false).chopped(3)},
                      BadCase{"MoreThanTheMoov", moov(48, false) + be32(64) + QByteArray("free")},
                      BadCase{"NoMoov", box("mdat", "ABCD")},
                      BadCase{"CountBeyondTable", withCount(2)},
                      BadCase{"HugeCount", withCount(0x40000000)},
                      BadCase{"OffsetInsideHeader", moov(8, false)},
                      BadCase{"OffsetPastFourGiB", moov(0xFFFFFFF0LL, false)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
