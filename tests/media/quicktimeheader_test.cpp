/*
 * Builds small QuickTime box trees in memory and checks how QuickTimeHeader rewrites them in
 * place. One group of tests shifts chunk offsets by a delta, another sets the stretch of media a
 * track plays, and a single test pins the fixed header bytes. Good cases are compared with the
 * expected result; bad ones must return false with the bytes untouched. The builders nest:
 * big-endian numbers go into boxes, and boxes into whole moov trees.
 */
#include "media/sounds/quicktimeheader.h"

#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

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

// The size field counts its own four bytes and the type's four, so a payload of "ABCD" gives a
// size of 12. The type must be four characters long, or that sum is wrong.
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

// The search lands on the table's type, not on its size field. After the type come four bytes of
// version and flags and four of count, so the first offset is 12 bytes on. Gives -1 if neither
// table is present.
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

// Back moves 48 to 36, still above the 20 passed as third argument; Nowhere checks that a delta of
// 0 succeeds. The names become parts of test names, so they hold no spaces or punctuation.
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

// Overwrites the count, which sits 8 bytes past the start of the type, while the table still holds
// a single offset.
QByteArray withCount(quint32 count)
{
    QByteArray bytes = moov(48, false);
    const qint64 at = bytes.indexOf("stco");
    bytes.replace(at + 8, 4, be32(count));
    return bytes;
}

// With 0x40000000 entries of four bytes the table would take 2^32 bytes, which wraps to 0 in
// 32-bit arithmetic and could slip past a bounds check. Moved by 32, 0xFFFFFFF0 becomes
// 0x100000010, too large for a stco entry. An offset of 8 lies below the 20 given as third
// argument.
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

// A movie of one sound track as the movie writer leaves it: the movie's and the
// media's time scales and durations, the track's duration and its edits.
struct Movie {
    // Goes into the top byte of the version and flags field; 1 also widens times and durations to
    // 64 bits through figure.
    int version = 0;
    quint32 movieScale = 1000;
    quint32 mediaScale = 44100;
    quint64 duration = 2038;  // the movie's and the track's, in the movie's scale
    std::vector<std::pair<quint64, qint64>> edits = {{2038, 0}};  // (duration, media time)
    int tracks = 1;

    QByteArray figure(quint64 value) const { return version ? be64(value) : be32(quint32(value)); }
    QByteArray header(const char* type, quint32 scale, quint64 length) const
    {
        return box(type, be32(quint32(version) << 24) + figure(0) + figure(0) + be32(scale) + figure(length));
    }
    QByteArray bytes() const
    {
        QByteArray list = be32(quint32(version) << 24) + be32(quint32(edits.size()));
        // An edit is a length in the movie's scale, a start in the media's scale and a rate,
        // 0x10000 being 1.0 in 16.16 fixed point.
        for (const auto& [length, mediaTime] : edits)
            list += figure(length) + figure(quint64(mediaTime)) + be32(0x10000);
        // The media's length is 89856 whatever the edits say, so comparing whole movies also
        // checks that setEdit leaves mdhd alone. With no edits the edts box is left out entirely.
        const QByteArray track = box("trak", box("tkhd", be32(quint32(version) << 24) + figure(0) + figure(0) + be32(1)
                                                             + be32(0) + figure(duration))
                                                 + (edits.empty() ? QByteArray() : box("edts", box("elst", list)))
                                                 + box("mdia", header("mdhd", mediaScale, 89856)));
        QByteArray tracks;
        for (int i = 0; i < this->tracks; ++i)
            tracks += track;
        return box("moov", header("mvhd", movieScale, duration) + tracks);
    }
};

struct EditCase {
    const char* name;
    Movie written;
    qint64 mediaTime;
    qint64 duration;
    Movie expected;
};

class QuickTimeHeaderEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(QuickTimeHeaderEdit, TheTrackPlaysTheStretchOfItsMediaGiven)
{
    const EditCase& c = GetParam();
    QByteArray bytes = c.written.bytes();
    ASSERT_TRUE(QuickTimeHeader::setEdit(bytes, c.mediaTime, c.duration));
    EXPECT_EQ(bytes, c.expected.bytes());
}

Movie movie(int version, quint32 movieScale, quint32 mediaScale, quint64 duration, qint64 mediaTime)
{
    Movie m;
    m.version = version;
    m.movieScale = movieScale;
    m.mediaScale = mediaScale;
    m.duration = duration;
    m.edits = {{duration, mediaTime}};
    return m;
}

// At 44100 Hz, 88201 samples last 2000.02 ms, which become 2001; rounding down would cut off the
// last sample. Where both scales are equal the length passes through unchanged, and 5999999000
// needs the 64-bit fields of version 1.
INSTANTIATE_TEST_SUITE_P(
    Movies, QuickTimeHeaderEdit,
    ::testing::Values(EditCase{"InSamples", movie(0, 44100, 44100, 89856, 0), 1105, 88200,
                               movie(0, 44100, 44100, 88200, 1105)},
                      // A movie that counts milliseconds loses no sample of its media.
                      EditCase{"InMillisecondsRoundedUp", movie(0, 1000, 44100, 2038, 0), 1024, 88201,
                               movie(0, 1000, 44100, 2001, 1024)},
                      EditCase{"WideBoxes", movie(1, 48000, 48000, 6000000000, 0), 312, 5999999000,
                               movie(1, 48000, 48000, 5999999000, 312)}),
    [](const auto& info) { return std::string(info.param.name); });

class QuickTimeHeaderEditRefusal : public ::testing::TestWithParam<BadCase> {};

TEST_P(QuickTimeHeaderEditRefusal, LeavesTheMoovUnchanged)
{
    QByteArray bytes = GetParam().bytes;
    EXPECT_FALSE(QuickTimeHeader::setEdit(bytes, 1105, 88200));
    EXPECT_EQ(bytes, GetParam().bytes);
}

// Starts from the default Movie with one edit and one track, so a case built here departs from it
// only in what change does.
Movie changed(const std::function<void(Movie&)>& change)
{
    Movie m;
    change(m);
    return m;
}

INSTANTIATE_TEST_SUITE_P(
    Movies, QuickTimeHeaderEditRefusal,
    ::testing::Values(BadCase{"TwoEdits", changed([](Movie& m) { m.edits.push_back({10, 0}); }).bytes()},
                      BadCase{"NoEditList", changed([](Movie& m) { m.edits.clear(); }).bytes()},
                      BadCase{"TwoTracks", changed([](Movie& m) { m.tracks = 2; }).bytes()},
                      // Two seconds at four billion ticks a second overflow 32 bits.
                      BadCase{"TooLongForItsField", changed([](Movie& m) { m.movieScale = 4000000000u; }).bytes()},
                      BadCase{"Truncated", Movie().bytes().chopped(3)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
