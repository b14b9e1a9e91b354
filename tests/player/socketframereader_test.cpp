/*
 * Checks the byte layout that SocketFrame::Encode produces and how SocketFrameReader turns a
 * stream back into commands. Most tests encode frames, feed them to a reader in chosen pieces and
 * compare the id and data pairs that come out. A reader keeps state between Read calls: an
 * unfinished frame waits for its remaining bytes, and a failure is final. For this reason each
 * separate stream gets a new reader.
 */
#include "player/net/socketframe.h"
#include "player/net/socketframereader.h"

#include <gtest/gtest.h>

namespace {

// QByteArray::fromHex skips characters that are not hex digits, so spaces may group the bytes.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

using Commands = std::vector<std::pair<QByteArray, QByteArray>>;

// Turns commands into plain pairs, which can be compared with an expected list in one step, order
// included.
Commands pairs(const std::vector<SocketFrameReader::Command>& commands)
{
    Commands all;
    for (const auto& c : commands)
        all.emplace_back(c.id, c.data);
    return all;
}

TEST(SocketFrame, EncodesTheFrameByteForByte)
{
    // After the marker FC come two three-digit numbers, the digit counts of the two lengths, then
    // the lengths, the id and the data. Here these are "001", "001", "1", "5", "A" and "hello".
    EXPECT_EQ(SocketFrame::Encode("A", "hello").toHex(' '), hex("FC303031303031313541 68656C6C6F").toHex(' '));
    EXPECT_EQ(SocketFrame::Encode("", "").toHex(' '), hex("FC303031303031 3030").toHex(' '));
    // Ten bytes of data: two digits of length.
    EXPECT_EQ(SocketFrame::Encode("id", QByteArray(10, 'x')), QByteArray("\xFC" "001002" "2" "10" "id") + QByteArray(10, 'x'));
}

TEST(SocketFrameReader, DeliversTwoFramesOnceWhereverTheStreamIsCut)
{
    const QByteArray first = SocketFrame::Encode("A", "hello");
    // The data contains the marker byte FC. It must come through as data, since the lengths and
    // not the markers decide where a frame ends.
    const QByteArray second = SocketFrame::Encode("cmd", QByteArray("x\xFCy", 3));
    const QByteArray stream = first + second;
    const Commands expected{{"A", "hello"}, {"cmd", QByteArray("x\xFCy", 3)}};
    // Each frame takes 15 bytes, so the 30-byte stream is cut in 31 ways, including an empty first
    // part and an empty second part.
    for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
        SCOPED_TRACE(cut);
        SocketFrameReader reader;
        Commands got = pairs(reader.Read(stream.left(cut)));
        for (const auto& c : pairs(reader.Read(stream.mid(cut))))
            got.push_back(c);
        EXPECT_EQ(got, expected);
        EXPECT_FALSE(reader.failed());
    }
    // Byte by byte.
    SocketFrameReader reader;
    Commands got;
    for (char byte : stream) {
        for (const auto& c : pairs(reader.Read(QByteArray(1, byte))))
            got.push_back(c);
    }
    EXPECT_EQ(got, expected);
}

TEST(SocketFrameReader, DropsBytesBeforeAMarker)
{
    SocketFrameReader reader;
    EXPECT_TRUE(reader.Read("no marker at all").empty());
    // Bytes without a marker can never become part of a frame, so they are dropped at once and not
    // kept for the next Read.
    EXPECT_EQ(reader.buffered(), 0);
    const Commands got = pairs(reader.Read("junk" + SocketFrame::Encode("A", "hello")));
    EXPECT_EQ(got, (Commands{{"A", "hello"}}));
    EXPECT_FALSE(reader.failed());
}

TEST(SocketFrameReader, ABadHeaderFailsTheStreamForGood)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"digit count not digits", QByteArray("\xFC" "0a1001" "1" "0" "A")},
        {"negative length", QByteArray("\xFC" "002001" "-1" "0" "A")},
        {"length with a space", QByteArray("\xFC" "002001" " 1" "0" "A")},
        {"digit count too large", QByteArray("\xFC" "999001")},
        {"frame above the limit", QByteArray("\xFC" "003001" "999" "9")},
        {"length above every limit", QByteArray("\xFC" "010001" "9999999999" "0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With a limit of 100, lengths of 999 and 9 are too large. That input ends before the id,
        // so the header alone must cause the failure.
        SocketFrameReader reader(100);
        EXPECT_TRUE(reader.Read(c.bytes).empty());
        EXPECT_TRUE(reader.failed());
        // Nothing is read after the failure, not even a good frame.
        EXPECT_TRUE(reader.Read(SocketFrame::Encode("A", "hello")).empty());
    }
    // Frames before the bad one come out first.
    SocketFrameReader reader;
    // One Read can return commands and also leave the reader failed, so a caller has to handle the
    // commands even when failed() is true.
    const Commands got = pairs(reader.Read(SocketFrame::Encode("A", "1") + QByteArray("\xFC" "0x0001")));
    EXPECT_EQ(got, (Commands{{"A", "1"}}));
    EXPECT_TRUE(reader.failed());
}

TEST(SocketFrameReader, TheFrameLimitIsTheIdAndDataTogether)
{
    SocketFrameReader reader(10);
    // Four bytes of id and six of data make exactly 10, which is accepted: the header does not
    // count. One more byte of data makes 11 and fails.
    EXPECT_EQ(reader.Read(SocketFrame::Encode("abcd", "efghij")).size(), 1u);
    EXPECT_FALSE(reader.failed());
    EXPECT_TRUE(reader.Read(SocketFrame::Encode("abcd", "efghijk")).empty());
    EXPECT_TRUE(reader.failed());
}

TEST(SocketFrameReader, ReadsALongBurstCutIntoSmallChunks)
{
    QByteArray stream;
    const int frames = 20000;
    for (int i = 0; i < frames; ++i)
        stream += SocketFrame::Encode(QByteArray::number(i), "data");
    SocketFrameReader reader;
    int count = 0;
    bool inOrder = true;
    // The shortest frame has 14 bytes, so no 7-byte piece holds a whole frame and each one must be
    // joined across calls.
    for (qsizetype at = 0; at < stream.size(); at += 7) {
        // The increment runs only while the order holds, so a wrong id also leaves the count
        // short.
        for (const auto& c : reader.Read(stream.mid(at, 7)))
            inOrder = inOrder && c.id == QByteArray::number(count++);
    }
    EXPECT_EQ(count, frames);
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(reader.buffered(), 0);
}

TEST(SocketFrameReader, HoldsNothingButTheUnfinishedFrame)
{
    const QByteArray frame = SocketFrame::Encode("big", QByteArray(100000, 'd'));
    // The cuts fall after the marker, within the digit counts, within the data length, in the
    // middle of the data and one byte before the end.
    for (const qsizetype cut : {qsizetype(1), qsizetype(4), qsizetype(12), frame.size() / 2, frame.size() - 1}) {
        SCOPED_TRACE(cut);
        SocketFrameReader reader;
        EXPECT_TRUE(reader.Read("noise" + frame.left(cut)).empty());
        EXPECT_TRUE(reader.midFrame());
        // At most what came, the noise and the id's copy.
        EXPECT_GT(reader.held(), 0);
        // The 8 is the five bytes of "noise" plus the three of the id "big".
        EXPECT_LE(reader.held(), cut + 8);
        EXPECT_EQ(reader.Read(frame.mid(cut)).size(), 1u);
        EXPECT_FALSE(reader.midFrame());
        EXPECT_EQ(reader.held(), 0);
    }
    SocketFrameReader reader;
    EXPECT_TRUE(reader.Read("no marker here").empty());
    EXPECT_FALSE(reader.midFrame());
    EXPECT_EQ(reader.held(), 0);
}

} // namespace
