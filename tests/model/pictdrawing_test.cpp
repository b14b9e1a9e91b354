#include "model/pict/pictcodec.h"
#include "model/pict/picturebudget.h"
#include "pictbuilder.h"
#include "pictsamples.h"
#include "support/ink.h"

#include <QBuffer>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Green = qRgb(0, 255, 0);
const QRgb Blue = qRgb(0, 0, 255);

struct Pixel {
    int x;
    int y;
    QRgb colour;
};

QImage decodeOk(const QByteArray& bytes)
{
    const Result<QImage> read = PictCodec::decode(bytes);
    EXPECT_TRUE(read.ok()) << read.problem().message.toStdString();
    return read.valueOr(QImage());
}

using PictSamples::picture;
using PictSamples::polygon;
using PictSamples::region;

void rgbForeground(PictBuilder& p, QRgb colour)
{
    p.op(0x1A).u16(qRed(colour) * 257).u16(qGreen(colour) * 257).u16(qBlue(colour) * 257);
}

const quint8 Checker[8] = { 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55 };

void pattern(PictBuilder& p, int opcode, const quint8* bits)
{
    p.op(opcode);
    for (int i = 0; i < 8; ++i)
        p.u8(bits[i]);
}

} // namespace

TEST(PictDrawing, ShapesLinesAndTheirSettingsDrawAsQuickDrawDrewThem)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        std::vector<Pixel> expected;
    };
    const Case cases[] = {
        { "red painted rectangle, right and bottom edges outside",
          picture(10, 10, [](PictBuilder& p) { rgbForeground(p, Red); p.op(0x31).rect(2, 2, 8, 8); }),
          { { 2, 2, Red }, { 7, 7, Red }, { 8, 8, White }, { 1, 1, White }, { 7, 8, White } } },
        { "framed oval: its outline only",
          picture(21, 21, [](PictBuilder& p) { p.op(0x50).rect(0, 0, 21, 21); }),
          { { 10, 0, Black }, { 0, 10, Black }, { 20, 10, Black }, { 10, 20, Black }, { 10, 10, White }, { 0, 0, White },
            { 10, 2, White } } },
        { "line with a 2 by 3 pen hanging below right",
          picture(16, 12, [](PictBuilder& p) { p.op(0x07).u16(3).u16(2); p.op(0x20).u16(5).u16(2).u16(5).u16(12); }),
          { { 2, 5, Black }, { 13, 7, Black }, { 8, 6, Black }, { 14, 5, White }, { 8, 4, White }, { 8, 8, White },
            { 1, 5, White } } },
        { "short line, line from and short line from carry on from the pen",
          picture(20, 20, [](PictBuilder& p) {
              p.op(0x22).u16(2).u16(2).u8(10).u8(0);   // (2,2) to (12,2)
              p.op(0x21).u16(12).u16(12);              // to (12,12)
              p.op(0x23).u8(quint8(-10)).u8(0);        // to (2,12)
          }),
          { { 7, 2, Black }, { 12, 7, Black }, { 7, 12, Black }, { 7, 7, White }, { 2, 7, White } } },
        { "fill pattern alternates",
          picture(8, 8, [](PictBuilder& p) { pattern(p, 0x0A, Checker); p.op(0x34).rect(0, 0, 8, 8); }),
          { { 0, 0, Black }, { 1, 0, White }, { 0, 1, White }, { 1, 1, Black }, { 6, 7, White }, { 7, 7, Black } } },
        { "pen pattern in patOr keeps what lies under its clear bits",
          picture(8, 8, [](PictBuilder& p) {
              rgbForeground(p, Red);
              p.op(0x31).rect(0, 0, 8, 8);
              rgbForeground(p, Blue);
              pattern(p, 0x09, Checker);
              p.op(0x08).u16(9);
              p.op(0x39);
          }),
          { { 0, 0, Blue }, { 1, 0, Red }, { 0, 1, Red }, { 1, 1, Blue } } },
        { "erase paints the background colour",
          picture(10, 10, [](PictBuilder& p) {
              p.op(0x31).rect(0, 0, 10, 10);
              p.op(0x1B).u16(0).u16(0).u16(0xFFFF);
              p.op(0x32).rect(3, 3, 6, 6);
          }),
          { { 4, 4, Blue }, { 2, 2, Black }, { 6, 6, Black } } },
        { "invert turns black to white and white to black",
          picture(10, 4, [](PictBuilder& p) { p.op(0x31).rect(0, 0, 4, 5); p.op(0x33).rect(0, 0, 4, 10); }),
          { { 1, 1, White }, { 8, 1, Black } } },
        { "frame with a 2 by 2 pen lies inside the rectangle; the same rectangle again",
          picture(12, 12, [](PictBuilder& p) {
              rgbForeground(p, Red);
              p.op(0x31).rect(0, 0, 10, 10);
              rgbForeground(p, Blue);
              p.op(0x07).u16(2).u16(2);
              p.op(0x38);
          }),
          { { 0, 0, Blue }, { 1, 5, Blue }, { 8, 8, Blue }, { 2, 2, Red }, { 7, 5, Red }, { 10, 10, White } } },
        { "round rectangle leaves its corners",
          picture(20, 20, [](PictBuilder& p) { p.op(0x0B).u16(10).u16(10); p.op(0x41).rect(0, 0, 20, 20); }),
          { { 0, 0, White }, { 19, 19, White }, { 10, 0, Black }, { 0, 10, Black }, { 10, 10, Black } } },
        { "arc from twelve o'clock through a quarter turn clockwise",
          picture(20, 20, [](PictBuilder& p) { p.op(0x61).rect(0, 0, 20, 20).u16(0).u16(90); }),
          { { 15, 5, Black }, { 5, 5, White }, { 15, 15, White }, { 5, 15, White } } },
        { "polygon filled, then framed in red",
          picture(20, 20, [](PictBuilder& p) {
              p.op(0x71).bytes(polygon({ { 0, 0 }, { 19, 0 }, { 0, 19 }, { 0, 0 } }));
              rgbForeground(p, Red);
              p.op(0x78);
          }),
          { { 5, 5, Black }, { 15, 15, White }, { 10, 0, Red }, { 0, 10, Red } } },
        { "polygon framed in patXor: the corner both its lines cover flips back",
          picture(16, 16, [](PictBuilder& p) {
              p.op(0x08).u16(10);
              p.op(0x70).bytes(polygon({ { 2, 2 }, { 12, 2 }, { 12, 12 } }));
          }),
          { { 7, 2, Black }, { 12, 7, Black }, { 12, 2, White }, { 7, 7, White } } },
        { "region: an L of inversion points",
          picture(10, 10, [](PictBuilder& p) {
              p.op(0x81).bytes(region(2, 2, 8, 8, { { 2, { 2, 8 } }, { 5, { 5, 8 } }, { 8, { 2, 5 } } }));
          }),
          { { 6, 3, Black }, { 3, 6, Black }, { 6, 6, White }, { 3, 9, White }, { 8, 3, White } } },
        { "clip region keeps drawing inside it",
          picture(10, 10, [](PictBuilder& p) { p.op(0x01).u16(10).rect(0, 0, 5, 10); p.op(0x31).rect(0, 0, 10, 10); }),
          { { 2, 2, Black }, { 2, 7, White } } },
        { "a dithered colour pattern fills with its colour",
          picture(6, 6, [](PictBuilder& p) { p.op(0x14).u16(2).zeros(8).u16(0).u16(0xFFFF).u16(0); p.op(0x34).rect(0, 0, 6, 6); }),
          { { 3, 3, Green } } },
        { "version 1: the first colours by number",
          [] {
              PictBuilder p(1, 0, 0, 10, 10);
              p.op(0x0E).u32(205);
              p.op(0x51).rect(0, 0, 10, 10);
              return p.finish();
          }(),
          { { 5, 5, Red }, { 0, 0, White } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = decodeOk(c.bytes);
        ASSERT_FALSE(image.isNull());
        for (const Pixel& p : c.expected)
            EXPECT_EQ(image.pixel(p.x, p.y), p.colour) << "pixel " << p.x << "," << p.y;
    }
}

TEST(PictDrawing, TextHasInkInItsColourAtItsPlace)
{
    const QByteArray bytes = picture(120, 40, [](PictBuilder& p) {
        p.op(0x2C).u16(12).u16(21).u8(9).bytes("Helvetica");
        p.op(0x03).u16(21);
        p.op(0x0D).u16(20);
        p.op(0x04).u8(1); // bold
        rgbForeground(p, Red);
        p.op(0x28).u16(30).u16(5).u8(2).bytes("HI");
        p.op(0x29).u8(60).u8(2).bytes("HI"); // 60 pixels on from the last text
    });
    const QImage image = decodeOk(bytes);
    const QRect first = ink(image.copy(0, 0, 60, 40));
    const QRect second = ink(image.copy(60, 0, 60, 40)).translated(60, 0);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_GE(first.left(), 5);
    EXPECT_LE(first.bottom(), 30); // capitals sit on the baseline
    EXPECT_GE(first.top(), 8);
    EXPECT_GE(second.left(), 65);
    EXPECT_EQ(second.top(), first.top());
    int red = 0;
    for (int y = first.top(); y <= first.bottom(); ++y)
        for (int x = first.left(); x <= first.right(); ++x)
            red += image.pixel(x, y) == Red;
    EXPECT_GT(red, 20);
}

TEST(PictDrawing, APictureDrawingNothingIsReportedBlank)
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(White); // white pixels are still a picture
    struct Case {
        const char* name;
        QByteArray bytes;
        bool blank;
    };
    const Case cases[] = {
        { "no opcodes", picture(8, 8, [](PictBuilder&) {}), true },
        { "settings and comments only", picture(8, 8, [](PictBuilder& p) {
              p.op(0x01).u16(10).rect(0, 0, 8, 8);
              p.op(0xA1).u16(100).u16(2).bytes("ab");
              rgbForeground(p, Red);
              p.op(0x07).u16(2).u16(2);
              p.op(0x03).u16(4);
          }), true },
        { "shapes wholly outside the frame", picture(8, 8, [](PictBuilder& p) { p.op(0x31).rect(20, 20, 30, 30); }), true },
        { "a shape", picture(8, 8, [](PictBuilder& p) { p.op(0x30).rect(0, 0, 8, 8); }), false },
        { "a white bitmap", PictCodec::encode(image), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictCodec::Findings found;
        found.blank = !c.blank;
        const Result<QImage> read = PictCodec::decode(c.bytes, nullptr, &found);
        ASSERT_TRUE(read.ok()) << read.problem().message.toStdString();
        EXPECT_EQ(found.blank, c.blank);
    }
}

TEST(PictDrawing, BadDrawingDataIsRefusedWithAReason)
{
    // 300 points open 150 spans; then each line moves one span: a band each.
    std::vector<std::pair<int, std::vector<int>>> lines;
    std::vector<int> opening;
    for (int x = 0; x < 300; ++x)
        opening.push_back(x * 4);
    lines.push_back({ 0, opening });
    for (int y = 1; y < 450; ++y)
        lines.push_back({ y, { 2000 + 2 * y, 2001 + 2 * y } });
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    const Case cases[] = {
        { "region size below its header", picture(8, 8, [](PictBuilder& p) { p.op(0x81).u16(6).zeros(4); }), "impossible size" },
        { "region longer than the picture", picture(8, 8, [](PictBuilder& p) { p.op(0x81).u16(400).zeros(20); }), "ends before" },
        { "region lines out of order", picture(8, 8, [](PictBuilder& p) {
              p.op(0x81).bytes(region(0, 0, 8, 8, { { 5, { 0, 4 } }, { 2, { 0, 4 } } }));
          }), "region that cannot be read" },
        { "region without its end marks", picture(8, 8, [](PictBuilder& p) { p.op(0x81).u16(14).rect(0, 0, 8, 8).u16(2); }),
          "region that cannot be read" },
        { "region of more rectangles than drawn", picture(8, 8, [&](PictBuilder& p) { p.op(0x81).bytes(region(0, 0, 8, 8, lines)); }),
          "too complex" },
        { "polygon size below its header", picture(8, 8, [](PictBuilder& p) { p.op(0x71).u16(2); }), "impossible size" },
        { "colour pattern of unknown type", picture(8, 8, [](PictBuilder& p) { p.op(0x13).u16(9).zeros(8); }), "unknown type" },
        { "text longer than the picture", picture(8, 8, [](PictBuilder& p) { p.op(0x28).u16(1).u16(1).u8(200).bytes("abc"); }),
          "ends before" },
        { "font name longer than the picture", picture(8, 8, [](PictBuilder& p) { p.op(0x2C).u16(3000).u16(1); }), "ends before" },
    };
    for (const Case& c : cases) {
        const Result<QImage> read = PictCodec::decode(c.bytes);
        EXPECT_FALSE(read.ok()) << c.name;
        EXPECT_TRUE(read.problem().message.contains(QLatin1String(c.reason)))
            << c.name << ": " << read.problem().message.toStdString();
    }
}

TEST(PictDrawing, EveryPrefixOfADrawingIsRefused)
{
    const QByteArray bytes = picture(20, 20, [](PictBuilder& p) {
        p.op(0x01).bytes(region(0, 0, 20, 20, { { 0, { 0, 20 } }, { 20, { 0, 20 } } }));
        p.op(0x0B).u16(4).u16(4);
        p.op(0x41).rect(1, 1, 9, 9);
        p.op(0x60).rect(0, 0, 10, 10).u16(45).u16(180);
        p.op(0x71).bytes(polygon({ { 0, 0 }, { 5, 5 }, { 0, 9 } }));
        p.op(0x28).u16(15).u16(2).u8(1).bytes("x");
        p.op(0x2B).u8(3).u8(1).u8(1).bytes("y");
    });
    ASSERT_TRUE(PictCodec::decode(bytes).ok());
    for (qsizetype length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(PictCodec::decode(bytes.left(length)).ok()) << "length " << length;
}

TEST(PictDrawing, ShapesCoveringTheFrameDrawAFewFramesAtMost)
{
    const auto covered = [](int times) {
        return picture(1024, 1024, [times](PictBuilder& p) {
            p.op(0x31).rect(0, 0, 1024, 1024);
            for (int i = 0; i < times; ++i)
                p.op(0x3B); // invert the same rectangle
        });
    };
    EXPECT_EQ(decodeOk(covered(9)).pixel(512, 512), White);
    const Result<QImage> read = PictCodec::decode(covered(40));
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(read.problem().message, QStringLiteral("The picture draws far more pixels than its size and data account for."));
}

TEST(PictDrawing, TextScaledFarOutOfShapeIsDrawnAsOutlines)
{
    // Drawing coordinates 6 wide over a frame 1542 wide: each glyph 257 times wider than high.
    PictBuilder pict(2, 0, 0, 5, 1542);
    pict.extendedHeader(0, 0, 5, 6);
    pict.op(0x28).u16(4).u16(0).u8(3).bytes("Wa.");
    const QImage image = decodeOk(pict.finish());
    EXPECT_FALSE(ink(image).isEmpty());
}

TEST(PictDrawing, DrawingsThatTakeLongForTheirBytesAreRefused)
{
    // Edges side by side, each across every row, a pixel apart in order of place.
    const auto zigzag = [](int points, int rows) {
        std::vector<QPoint> corners;
        for (int i = 0; i < points; ++i)
            corners.emplace_back(i % 997, i % 2 ? rows : 0);
        return polygon(corners);
    };
    const auto strewn = [](int points) {
        std::vector<QPoint> corners;
        for (int i = 0; i < points; ++i)
            corners.emplace_back(i * 7919 % 1000, i * 104729 % 1000);
        return polygon(corners);
    };
    // A clip of one span a row, each row's span moved on.
    const auto stairs = [](int rows) {
        std::vector<std::pair<int, std::vector<int>>> lines;
        for (int y = 0; y < rows; ++y)
            lines.push_back({ y, y ? std::vector<int> { y - 1, y, y, y + 1 } : std::vector<int> { 0, 1 } });
        return region(0, 0, rows, rows + 1, lines);
    };
    const QString work = QStringLiteral("The picture's drawing takes far more work than its size and data account for.");
    const QString pixels = QStringLiteral("The picture draws far more pixels than its size and data account for.");
    struct Case {
        const char* name;
        QByteArray bytes;
        QString message;
    };
    const Case cases[] = {
        { "2000 lines of 8 glyphs 2048 pixels high",
          picture(1000, 1000, [](PictBuilder& p) {
              p.op(0x0D).u16(2048);
              for (int i = 0; i < 2000; ++i)
                  p.op(0x28).u16(100 + i % 900).u16(i % 800).u8(8).bytes("Wwmmgqjy");
          }),
          pixels },
        { "a polygon of 3000 points, each edge across 1000 rows",
          picture(1000, 1000, [&](PictBuilder& p) { p.op(0x71).bytes(zigzag(3000, 1000)); }), work },
        { "a polygon of 16000 points strewn over the frame",
          picture(1000, 1000, [&](PictBuilder& p) { p.op(0x71).bytes(strewn(16000)); }), work },
        { "100,000 ovals in a clip of 4000 rectangles",
          picture(4001, 4000, [&](PictBuilder& p) {
              p.op(0x01).bytes(stairs(4000));
              p.op(0x51).rect(0, 0, 2, 2);
              for (int i = 0; i < 100000; ++i)
                  p.op(0x59);
          }),
          work },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(c.bytes.size(), 256 * 1024);
        const Result<QImage> read = PictCodec::decode(c.bytes);
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(read.problem().message, c.message);
    }
}

// Contour maps whose outlines are filled, then framed, in one colour a level,
// from the outermost in; pages of text in long lines.
TEST(PictDrawing, ContourMapsAndPagesOfTextAreDrawn)
{
    using PictSamples::contourMap;
    using PictSamples::textPage;
    struct Case {
        const char* name;
        QByteArray bytes;
        QPoint inked;
    };
    const Case cases[] = {
        { "3 outlines of 8000 points", contourMap(1000, 800, 3, 8000), QPoint(500, 400) },
        { "10 outlines of 8000 points", contourMap(1000, 800, 10, 8000), QPoint(500, 400) },
        { "30 outlines of 3000 points", contourMap(1000, 800, 30, 3000), QPoint(500, 400) },
        { "200 outlines of 2000 points", contourMap(1000, 800, 200, 2000), QPoint(500, 400) },
        { "150 outlines of 2000 points over 2000 by 1500", contourMap(2000, 1500, 150, 2000), QPoint(1000, 750) },
        { "100 lines of 80 letters at 12 points",
          picture(640, 1320, [](PictBuilder& p) {
              p.op(0x0D).u16(12);
              const QByteArray letters("Contour lines join points of equal height above sea level on a map of the hills ");
              for (int line = 0; line < 100; ++line)
                  p.op(0x28).u16(14 + 13 * line).u16(4).u8(80).bytes(letters.left(80));
          }),
          QPoint(-1, -1) },
        { "two columns of lines of 240 letters at 12 pixels", textPage(3300, 1970, 2, 240, 12), QPoint(-1, -1) },
        { "an A4 page at 300 dpi in lines of 208 letters at 24 pixels", textPage(2480, 3508, 1, 208, 24), QPoint(-1, -1) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = decodeOk(c.bytes);
        EXPECT_FALSE(ink(image).isEmpty());
        if (c.inked.x() >= 0) {
            EXPECT_NE(image.pixel(c.inked), White);
        }
    }
}

// Opcodes of a few bytes that make the decoder build shapes, unfold regions,
// look fonts up, decode images or walk rows that draw nothing are charged for
// that work before it is done, so such pictures are refused within their
// allowances of work and pixels (here an allowance of 5 ms of work).
TEST(PictDrawing, WorkThatTheDataAsksForIsChargedBeforeItIsDone)
{
    const QString work = QStringLiteral("The picture's drawing takes far more work than its size and data account for.");
    const QString pixels = QStringLiteral("The picture draws far more pixels than its size and data account for.");
    QImage flat(1000, 1000, QImage::Format_Mono);
    flat.fill(0);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    flat.save(&buffer, "PNG");
    ASSERT_LT(png.size() * 256 * 2, flat.width() * flat.height()); // the image takes more pixels than its bytes buy
    // A bitmap of `rows` rows of `rowBytes` bytes, of no width, from a source
    // rectangle of one pixel to the `destination` rectangle.
    const auto bitmap = [](PictBuilder& p, int rows, int rowBytes, int bottom, int right) {
        p.op(0x90).u16(rowBytes).rect(0, 0, rows, 0).rect(0, 0, 1, 1).rect(0, 0, bottom, right).u16(0);
        p.zeros(rows * rowBytes);
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        QString message;
    };
    const Case cases[] = {
        { "a large oval's arc framed again 20 times from new angles", PictSamples::reusedArc(64000, 20), work },
        { "a clip of 64,000 rectangles set 10 times",
          picture(100, 100, [](PictBuilder& p) {
              const QByteArray clip = PictSamples::comb(0, 0, 250, 256);
              for (int i = 0; i < 10; ++i)
                  p.op(0x01).bytes(clip);
              p.op(0x31).rect(0, 0, 10, 10);
          }),
          work },
        { "20 letters, each in a font of a name not seen before", PictSamples::namedFonts(20), work },
        { "100 bitmaps of 32,767 empty rows",
          picture(100, 100, [&](PictBuilder& p) {
              for (int i = 0; i < 100; ++i)
                  bitmap(p, 32767, 0, 1, 1);
          }),
          pixels },
        { "100 bitmaps of no rows over a frame 32,767 wide",
          picture(32767, 8, [&](PictBuilder& p) {
              for (int i = 0; i < 100; ++i)
                  bitmap(p, 0, 2, 8, 32767);
          }),
          pixels },
        { "20 images of 1000 by 1000 pixels off the frame",
          picture(100, 100, [&](PictBuilder& p) {
              for (int i = 0; i < 20; ++i)
                  p.quickTime("png ", png, 1000, 1000, 5000, 5000);
          }),
          pixels },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureBudget budget(PictureBudget::TotalPixels, 5'000'000);
        const Result<QImage> read = PictCodec::decode(c.bytes, &budget);
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(read.problem().message, c.message);
    }
}

TEST(PictDrawing, OrdinaryTextAndOutlinesAreDrawn)
{
    // A page of 60 lines of 80 characters, and a polygon of 2000 points round a circle.
    const QByteArray page = picture(640, 800, [](PictBuilder& p) {
        p.op(0x0D).u16(12);
        for (int line = 0; line < 60; ++line)
            p.op(0x28).u16(12 + 13 * line).u16(4).u8(80).bytes(QByteArray(80, 'm'));
    });
    EXPECT_FALSE(ink(decodeOk(page)).isEmpty());
    std::vector<QPoint> circle;
    for (int i = 0; i < 2000; ++i)
        circle.emplace_back(qRound(500 + 480 * std::cos(i * M_PI / 1000)), qRound(500 + 480 * std::sin(i * M_PI / 1000)));
    const QImage disc = decodeOk(picture(1000, 1000, [&](PictBuilder& p) { p.op(0x71).bytes(polygon(circle)); }));
    EXPECT_EQ(disc.pixel(500, 500), Black);
    EXPECT_EQ(disc.pixel(5, 5), White);
}
