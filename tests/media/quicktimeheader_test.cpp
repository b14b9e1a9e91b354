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

// A movie as a muxer writes it: [ftyp] mdat moov, with one chunk offset
// pointing at the four media bytes "ABCD".
QByteArray movie(int ftypSize, bool wideOffsets, qint64 offsetCorrection = 0)
{
    QByteArray head;
    if (ftypSize > 0)
        head = box("ftyp", QByteArray("qt  ") + be32(0x200) + QByteArray(ftypSize - 16, ' '));
    const QByteArray mdat = box("mdat", "ABCD");
    const qint64 media = head.size() + 8 + offsetCorrection;
    const QByteArray table = wideOffsets ? box("co64", be32(0) + be32(1) + be64(quint64(media)))
                                         : box("stco", be32(0) + be32(1) + be32(quint32(media)));
    const QByteArray moov = box("moov", box("trak", box("mdia", box("minf", box("stbl", table)))));
    return head + mdat + moov;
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
}

struct GoodCase {
    const char* name;
    int ftypSize;
    bool wideOffsets;
};

class QuickTimeHeaderRewrite : public ::testing::TestWithParam<GoodCase> {};

TEST_P(QuickTimeHeaderRewrite, PutsTheHeaderFirstAndMovesChunkOffsetsWithTheMedia)
{
    const GoodCase c = GetParam();
    const QByteArray original = movie(c.ftypSize, c.wideOffsets);
    QByteArray bytes = original;
    ASSERT_TRUE(QuickTimeHeader::rewrite(bytes));
    EXPECT_EQ(bytes.left(32), QuickTimeHeader::ftyp());
    EXPECT_EQ(bytes.size(), original.size() - c.ftypSize + 32);
    EXPECT_EQ(bytes.mid(chunkOffset(bytes), 4), QByteArray("ABCD"));
}

INSTANTIATE_TEST_SUITE_P(Movies, QuickTimeHeaderRewrite,
                         ::testing::Values(GoodCase{"ShortFtyp", 20, false}, GoodCase{"ShortFtypWide", 20, true},
                                           GoodCase{"NoFtyp", 0, false}, GoodCase{"LongFtyp", 40, false},
                                           GoodCase{"SameSize", 32, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    QByteArray bytes;
};

class QuickTimeHeaderRefusal : public ::testing::TestWithParam<BadCase> {};

TEST_P(QuickTimeHeaderRefusal, LeavesABrokenMovieUnchanged)
{
    QByteArray bytes = GetParam().bytes;
    EXPECT_FALSE(QuickTimeHeader::rewrite(bytes));
    EXPECT_EQ(bytes, GetParam().bytes);
}

QByteArray withCount(quint32 count)
{
    QByteArray bytes = movie(20, false);
    const qint64 at = bytes.indexOf("stco");
    bytes.replace(at + 8, 4, be32(count));
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Movies, QuickTimeHeaderRefusal,
    ::testing::Values(BadCase{"Truncated", movie(20, false).chopped(3)},
                      BadCase{"BoxLongerThanFile", movie(20, false) + be32(64) + QByteArray("free")},
                      BadCase{"TinyBoxSize", be32(4) + QByteArray("ftyp") + movie(20, false)},
                      BadCase{"CountBeyondTable", withCount(2)},
                      BadCase{"HugeCount", withCount(0x40000000)},
                      BadCase{"OffsetInsideHeader", movie(20, false, -20)},
                      BadCase{"OffsetPastFourGiB", movie(20, false, 0xFFFFFFF8LL - 28)},
                      BadCase{"SecondFtyp", box("mdat", "ABCD") + box("ftyp", "qt  ")}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
