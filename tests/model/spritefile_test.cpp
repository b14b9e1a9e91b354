/*
 * Builds sprite files in memory and checks what the reader makes of whole, cut and damaged ones. A
 * file is a name, a length and that many bytes of picture, then a length and that many bytes of
 * mask, with both images encoded as PICT. Good files must give a sprite, and bad ones a failed
 * result whose message names the trouble.
 */
#include "model/files/spritefile.h"

#include "framework/files/binarystream.h"
#include "model/pict/pictcodec.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// The lengths are taken from the arrays, so they agree with the bytes that follow. An empty array
// writes a length of zero and nothing after it.
QByteArray spriteFile(const QByteArray& name, const QByteArray& picture, const QByteArray& mask)
{
    BinaryStream stream;
    stream.WritePString(name);
    stream.WriteUInt32(quint32(picture.size()));
    stream.Write(picture);
    stream.WriteUInt32(quint32(mask.size()));
    stream.Write(mask);
    return stream.data();
}

QByteArray pict(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return PictCodec::encode(image);
}

TEST(SpriteFile, ReadsNamePictureAndMask)
{
    const QByteArray picture = pict(4, 3, qRgb(200, 10, 10));
    const QByteArray mask = pict(4, 3, qRgb(0, 0, 0));
    // Bytes after the mask do not make the read fail.
    const Result<QVSpritePtr> read = SpriteFile::Read(spriteFile("H\xc3\xa9ro", picture, mask) + "trailing bytes");
    ASSERT_TRUE(read.ok()) << read.problem().message.toStdString();
    const QVSpritePtr sprite = *read;
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Name, QByteArray("H\xc3\xa9ro"));
    ASSERT_NE(sprite->MyPicture, nullptr);
    EXPECT_EQ(sprite->MyPicture->Width(), 4);
    // Column 3 of row 2 is the last pixel of a picture 4 wide and 3 high, so the rows were read to
    // their end.
    EXPECT_EQ(sprite->MyPicture->Pixel(3, 2), qRgb(200, 10, 10));
    ASSERT_NE(sprite->MyMask, nullptr);
    EXPECT_EQ(sprite->MyMask->Pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_FALSE(sprite->scrambled);
    // The sprite keeps the encoded picture byte for byte as it stood in the file.
    EXPECT_EQ(sprite->RawData(), picture);
}

TEST(SpriteFile, AMaskLengthOfZeroGivesNoMask)
{
    const Result<QVSpritePtr> read = SpriteFile::Read(spriteFile("Ball", pict(2, 2, qRgb(1, 2, 3)), {}));
    ASSERT_TRUE(read.ok());
    ASSERT_NE(*read, nullptr);
    EXPECT_EQ((*read)->MyMask, nullptr);
}

// Every cut of a good file is refused with a sentence, never read past its end.
TEST(SpriteFile, EveryTruncationIsRefused)
{
    const QByteArray whole = spriteFile("Ball", pict(3, 2, qRgb(9, 9, 9)), pict(3, 2, qRgb(255, 255, 255)));
    // The lengths run from an empty file to one byte short of the whole. A cut just before the
    // mask's length is refused too: a missing length is not the same as a length of zero.
    for (int length = 0; length < whole.size(); ++length) {
        const Result<QVSpritePtr> read = SpriteFile::Read(whole.left(length));
        EXPECT_FALSE(read.ok()) << length;
        EXPECT_TRUE(read.problem().message.startsWith(QStringLiteral("The file ends inside the sprite's"))) << length;
    }
}

TEST(SpriteFile, DamagedContentIsRefused)
{
    const QByteArray good = pict(2, 2, qRgb(0, 0, 0));
    // Written by hand, because spriteFile can only write true lengths. 0xFFFFFFF0 would be -16 as
    // a signed 32-bit number, and so would slip under a signed comparison with the bytes left.
    BinaryStream hugeLength;
    hugeLength.WritePString("Ball");
    hugeLength.WriteUInt32(0xFFFFFFF0u);
    hugeLength.Write(good);
    const struct {
        const char* what;
        QByteArray bytes;
        const char* problem;
    } cases[] = {
        {"length past the end", hugeLength.data(), "The file ends inside the sprite's picture."},
        {"no picture", spriteFile("Ball", {}, good), "The file holds no picture."},
        {"garbage picture", spriteFile("Ball", QByteArray(40, '\x7f'), {}), "The sprite's picture cannot be read"},
        {"garbage mask", spriteFile("Ball", good, QByteArray(40, '\x7f')), "The sprite's mask cannot be read"},
    };
    for (const auto& c : cases) {
        const Result<QVSpritePtr> read = SpriteFile::Read(c.bytes);
        EXPECT_FALSE(read.ok()) << c.what;
        // Only the start is compared, which leaves room for detail after it.
        EXPECT_TRUE(read.problem().message.startsWith(QString::fromUtf8(c.problem)))
            << c.what << ": " << read.problem().message.toStdString();
    }
}

} // namespace
