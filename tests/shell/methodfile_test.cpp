/*
 * Builds method records in memory and checks that a whole one is read field by field, while a cut
 * or inconsistent one gives null.
 */
#include "framework/binarystream.h"
#include "shell/methodfile.h"

#include <gtest/gtest.h>

namespace {
// The length is passed apart from the script, so a record can claim more bytes than it holds, or a
// negative number.
QByteArray record(const QByteArray& name, const QByteArray& parameters, quint8 kind, qint32 length,
                  const QByteArray& script)
{
    BinaryStream stream;
    stream.WritePString(name);
    stream.WritePString(parameters);
    stream.WriteUInt8(kind);
    stream.WriteInt32(length);
    stream.Write(script);
    return stream.data();
}
}

// The script has 13 bytes with its closing return, matching the stated length.
TEST(MethodFile, ReadsOneWholeRecord)
{
    const QVMethodPtr method =
        MethodFile::read(record("Twice", "n", 1, 13, "RETURN n * 2\r"));
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->Name, QByteArray("Twice"));
    EXPECT_EQ(method->Parameters, QByteArray("n"));
    EXPECT_EQ(method->ReturnType, QVMethod::ReturnNumber);
    EXPECT_EQ(method->Script, QByteArray("RETURN n * 2\r"));
}

TEST(MethodFile, RefusesRecordsThatAreNotWhole)
{
    // Ends in a four-byte length and four script bytes: cutting six leaves half the length,
    // cutting one leaves three script bytes of four.
    const QByteArray good = record("Twice", "n", 1, 4, "ABCD");
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"name longer than the file", QByteArray("\x09Twi", 4)},
        {"cut inside the length", good.left(good.size() - 6)},
        {"script shorter than its length", good.left(good.size() - 1)},
        {"negative length", record("A", "", 0, -1, "")},
        {"huge length", record("A", "", 0, 0x7FFFFFFF, "xyz")},
        {"unknown return kind", record("A", "", 3, 0, "")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MethodFile::read(c.bytes), nullptr) << c.what;
}
