#include "framework/graphics/picturereader.h"
#include "support/transparentpng.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

QImage readFrom(const QByteArray& bytes, qsizetype from = 0)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(from);
    PictureReader reader(&buffer);
    return reader.read();
}

}  // namespace

// A 16-bit truecolour PNG with a transparent colour shows as other programs
// show it: exactly the pixels of that colour clear, the others opaque in
// their colour; Qt's own reader gets it wrong. Read from a file's start, from
// where the device stands, and from bytes.
TEST(PictureReader, ASixteenBitPngWithATransparentColourShowsAsOtherProgramsShowIt)
{
    const QByteArray png = TransparentPng::drawing();
    const QImage shown = TransparentPng::drawingShown();
    ASSERT_NE(QImage::fromData(png).convertToFormat(QImage::Format_ARGB32), shown);
    const QByteArray before = "something before ";
    const struct {
        const char* way;
        QImage read;
    } ways[] = {
        {"from its start", readFrom(png)},
        {"from where the device stands", readFrom(before + png, before.size())},
        {"from bytes", PictureReader::fromData(png)},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        EXPECT_EQ(way.read.convertToFormat(QImage::Format_ARGB32), shown);
    }
}

// The transparent colour is the first tRNS chunk with a sound CRC wherever
// it lies before the picture's data, as libpng takes it; the others count
// for nothing.
TEST(PictureReader, TheTransparentColourIsTheFirstSoundOneBeforeTheData)
{
    using namespace TransparentPng;
    const Pixel clear{0, 0, 0};
    const Pixel purple{0x8080, 0x0000, 0x8080};
    QByteArray wrongSum = transparency(purple);
    wrongSum[wrongSum.size() - 1] = char(wrongSum[wrongSum.size() - 1] ^ 1);
    // A colour profile chunk as large as ImageMagick embeds: a name, the
    // method and 1.6 MB of data.
    QByteArray profile(1600 * 1024, '\0');
    for (qsizetype i = 0; i < profile.size(); ++i)
        profile[i] = char((i * 7919 + (i >> 9) * 104729) % 251);
    const QByteArray largeProfile = chunk("iCCP", QByteArray("Large", 6) + '\0' + profile);
    QImage opaque = drawingShown();
    for (const QPoint clearAt : {QPoint(0, 0), QPoint(2, 0)})
        opaque.setPixel(clearAt, qRgb(0, 0, 0));
    const struct {
        const char* chunks;
        QByteArray notes;
        QImage shown;
    } cases[] = {
        {"after a 1.6 MB colour profile", largeProfile + transparency(clear), drawingShown()},
        {"a second one ignored", transparency(clear) + transparency(purple), drawingShown()},
        {"one with a wrong CRC passed over", wrongSum + transparency(clear), drawingShown()},
        {"none but one with a wrong CRC", wrongSum, opaque},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chunks);
        const QByteArray png = bytes(3, drawingPixels(), c.notes);
        EXPECT_EQ(readFrom(png).convertToFormat(QImage::Format_ARGB32), c.shown);
    }
}

// The size is told before the picture is decoded; a damaged PNG of that
// kind gives no picture and does no harm.
TEST(PictureReader, TheSizeComesFirstAndADamagedOneGivesNothing)
{
    const QByteArray png = TransparentPng::drawing();
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    PictureReader reader(&buffer);
    EXPECT_EQ(reader.size(), QSize(3, 2));
    EXPECT_EQ(reader.read().size(), QSize(3, 2));

    const qsizetype transparency = png.indexOf("tRNS") - 4;
    const qsizetype data = png.indexOf("IDAT") - 4;
    QByteArray wrongLength = png;
    wrongLength[transparency + 3] = 8;
    const struct {
        const char* damage;
        QByteArray bytes;
    } cases[] = {
        {"cut in its transparent colour", png.left(transparency + 10)},
        {"cut after its transparent colour", png.left(data)},
        {"cut in its data", png.left(data + 20)},
        {"a transparent colour of the wrong length", wrongLength},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        EXPECT_TRUE(PictureReader::fromData(c.bytes).isNull());
    }
}

// Other pictures are read as Qt's reader reads them.
TEST(PictureReader, OtherPicturesReadAsQtReadsThem)
{
    QImage image(5, 4, QImage::Format_ARGB32);
    image.fill(qRgba(10, 200, 30, 128));
    for (const char* format : {"PNG", "BMP"}) {
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&out, format));
        EXPECT_EQ(PictureReader::fromData(bytes), QImage::fromData(bytes)) << format;
    }
}
