#include "model/pict/pictcodec.h"
#include "pictbuilder.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

constexpr int Width = 32;
constexpr int BandHeight = 8;
const QRgb BandColours[3] = { qRgb(200, 40, 40), qRgb(40, 200, 40), qRgb(40, 40, 200) };

QByteArray jpeg(QRgb colour)
{
    QImage image(Width, BandHeight, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return data;
}

// The black 1-bit bitmap that stands in for a band where QuickTime is missing.
void standIn(PictBuilder& pict, int top)
{
    const int rowBytes = Width / 8;
    pict.op(0x90).u16(rowBytes).rect(0, 0, BandHeight, Width).rect(0, 0, BandHeight, Width);
    pict.rect(top, 0, top + BandHeight, Width).u16(0).bytes(QByteArray(rowBytes * BandHeight, char(0xFF)));
}

QByteArray bandedPhoto(bool withStandIns)
{
    PictBuilder pict(2, 0, 0, 3 * BandHeight, Width);
    pict.extendedHeader(0, 0, 3 * BandHeight, Width);
    for (int i = 0; i < 3; ++i) {
        pict.quickTime("jpeg", jpeg(BandColours[i]), Width, BandHeight, 0, i * BandHeight);
        if (withStandIns)
            standIn(pict, i * BandHeight);
    }
    return pict.finish();
}

} // namespace

TEST(PictBandedJpeg, EachBandIsDrawnAtItsOwnPlace)
{
    for (const bool withStandIns : { false, true }) {
        SCOPED_TRACE(withStandIns ? "each band followed by its stand-in bitmap" : "bands alone");
        const Result<QImage> read = PictCodec::decode(bandedPhoto(withStandIns));
        ASSERT_TRUE(read.ok()) << read.problem().message.toStdString();
        ASSERT_EQ(read->size(), QSize(Width, 3 * BandHeight));
        for (int i = 0; i < 3; ++i) {
            for (const QPoint at : { QPoint(2, i * BandHeight + 1), QPoint(Width / 2, i * BandHeight + 4), QPoint(Width - 2, i * BandHeight + 6) }) {
                const QRgb got = read->pixel(at);
                EXPECT_NEAR(qRed(got), qRed(BandColours[i]), 12) << "band " << i << " at " << at.x() << "," << at.y();
                EXPECT_NEAR(qGreen(got), qGreen(BandColours[i]), 12) << "band " << i << " at " << at.x() << "," << at.y();
                EXPECT_NEAR(qBlue(got), qBlue(BandColours[i]), 12) << "band " << i << " at " << at.x() << "," << at.y();
            }
        }
    }
}

TEST(PictBandedJpeg, ABitmapElsewhereAfterAQuickTimeImageIsStillDrawn)
{
    PictBuilder pict(2, 0, 0, 2 * BandHeight, Width);
    pict.extendedHeader(0, 0, 2 * BandHeight, Width);
    pict.quickTime("jpeg", jpeg(BandColours[0]), Width, BandHeight);
    standIn(pict, BandHeight); // below the image, not inside it
    const Result<QImage> read = PictCodec::decode(pict.finish());
    ASSERT_TRUE(read.ok()) << read.problem().message.toStdString();
    EXPECT_EQ(read->pixel(4, BandHeight + 4), qRgb(0, 0, 0));
    EXPECT_NEAR(qRed(read->pixel(4, 4)), qRed(BandColours[0]), 12);
}
