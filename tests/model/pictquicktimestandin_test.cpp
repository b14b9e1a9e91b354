#include "model/pict/pictcodec.h"
#include "pictbuilder.h"

#include <QBuffer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int Width = 240;
constexpr int PhotoHeight = 90;
constexpr int Height = 130;
const QRgb Photo = qRgb(30, 120, 200);
const QRgb Black = qRgb(0, 0, 0);

QByteArray png()
{
    QImage image(Width, PhotoHeight, QImage::Format_RGB32);
    image.fill(Photo);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

void longText(PictBuilder& pict, int v, int h, const QByteArray& text)
{
    pict.op(0x28).u16(v).u16(h).u8(int(text.size())).bytes(text);
}

// What a program without QuickTime shows in the photo's place: a black
// bitmap, three lines of text and a frame.
void standIn(PictBuilder& pict)
{
    const int rowBytes = Width / 8;
    pict.op(0x90).u16(rowBytes).rect(0, 0, PhotoHeight, Width).rect(0, 0, PhotoHeight, Width);
    pict.rect(0, 0, PhotoHeight, Width).u16(0).bytes(QByteArray(rowBytes * PhotoHeight, char(0xFF)));
    pict.op(0x03).u16(21);
    pict.op(0x0D).u16(12);
    longText(pict, 30, 20, "QuickTime\xAA and a");
    longText(pict, 46, 20, "PNG decompressor");
    const QByteArray last = "are needed to see this picture.";
    pict.op(0x2A).u8(16).u8(int(last.size())).bytes(last); // 16 pixels lower
    pict.op(0x30).rect(0, 0, PhotoHeight, Width);
}

QByteArray photoThen(const std::function<void(PictBuilder&)>& after)
{
    PictBuilder pict(2, 0, 0, Height, Width);
    pict.extendedHeader(0, 0, Height, Width);
    pict.quickTime("png ", png(), Width, PhotoHeight);
    after(pict);
    return pict.finish();
}

} // namespace

TEST(PictQuickTimeStandIn, DrawingInsideTheImageUpToADrawingElsewhereIsSkipped)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QRect drawnOnPhoto; // what may cover the photo
        std::vector<QPoint> black;
    };
    const Case cases[] = {
        { "bitmap, text and frame inside, then a rectangle below",
          photoThen([](PictBuilder& p) {
              standIn(p);
              p.op(0x31).rect(100, 10, 120, 50);
          }),
          {}, { { 10, 100 }, { 49, 119 } } },
        { "a drawing inside after the one below is drawn",
          photoThen([](PictBuilder& p) {
              standIn(p);
              p.op(0x31).rect(100, 10, 120, 50);
              p.op(0x31).rect(40, 40, 50, 50);
          }),
          QRect(40, 40, 10, 10), { { 40, 40 }, { 49, 49 }, { 10, 100 } } },
        { "a drawing across the image's edge is drawn",
          photoThen([](PictBuilder& p) { p.op(0x31).rect(80, 10, 100, 20); }),
          QRect(10, 80, 10, 10), { { 10, 80 }, { 19, 99 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<QImage> read = PictCodec::decode(c.bytes);
        ASSERT_TRUE(read.ok()) << read.problem().message.toStdString();
        int marks = 0;
        for (int y = 0; y < PhotoHeight; ++y)
            for (int x = 0; x < Width; ++x)
                marks += !c.drawnOnPhoto.contains(x, y) && read->pixel(x, y) != Photo;
        EXPECT_EQ(marks, 0);
        for (const QPoint& at : c.black)
            EXPECT_EQ(read->pixel(at), Black) << at.x() << "," << at.y();
    }
}
