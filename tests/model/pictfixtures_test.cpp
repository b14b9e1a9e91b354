/*
 * Builds small PICT pictures in memory and checks that PictCodec::decode either yields the
 * expected pixels or refuses the data with a fitting reason. Row helpers lay out pixel data,
 * picture helpers wrap it in opcodes through PictBuilder, and finish() hands back the bytes to
 * decode. Most tests then pass these through decodeOk, which reports a refusal, and expectPixels,
 * which compares every pixel. gridPixel feeds both the stored rows and the expected grid, so the
 * two sides stay in step when it changes. The last tests cover refusals: truncated data, malformed
 * fields, oversized frames and excessive drawing.
 */
#include "model/pict/pictcodec.h"
#include "model/pict/pictrect.h"
#include "pictbuilder.h"
#include "support/transparentpng.h"

#include <QBuffer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Also the page colour: the placement and QuickTime tests expect it wherever nothing was drawn.
const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);

// The pixels that the direct-bits fixtures store.
QRgb gridPixel(int x, int y)
{
    // Each component depends on the position differently, so swapped components, rows or columns
    // show up: (0,0) is 10,20,30 and (1,0) is 60,20,30. The fixtures stay within 3 by 2 pixels; at
    // x = 5 red would be 260 and wrap.
    return qRgb(10 + x * 50, 20 + y * 100, 30 + x * y * 40);
}

// One literal packet per 128 units: valid PackBits without runs.
QByteArray literalPackets(const QByteArray& data, int unit = 1)
{
    // A unit is the element PackBits counts: one byte, or two for 16-bit pixels. The data length
    // must be a multiple of the unit.
    QByteArray packed;
    for (qsizetype start = 0; start < data.size(); start += 128 * unit) {
        const QByteArray chunk = data.mid(start, 128 * unit);
        // A literal header holds the number of units minus one, so 128 units give 127, the largest
        // literal header. Eight bytes with unit 2 are four units and get header 3.
        packed.append(char(chunk.size() / unit - 1)).append(chunk);
    }
    return packed;
}

// Puts the one-byte length in front of a packed row. The row must stay under 256 bytes or the
// count is cut off; nine plane bytes pack to ten, so their count is 10.
QByteArray withCount(const QByteArray& packed)
{
    return QByteArray(1, char(packed.size())) + packed;
}

// The ASSERT macros leave just this helper, not the calling test. They come first so that a null
// image or a wrong size doesn't lead to indexing past the expected rows.
void expectPixels(const QImage& image, const std::vector<std::vector<QRgb>>& rows)
{
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.height(), int(rows.size()));
    for (int y = 0; y < image.height(); ++y) {
        ASSERT_EQ(image.width(), int(rows[size_t(y)].size()));
        for (int x = 0; x < image.width(); ++x)
            EXPECT_EQ(image.pixel(x, y), rows[size_t(y)][size_t(x)]) << "pixel " << x << "," << y;
    }
}

// The expected counterpart of planarRows and chunkyRows, outer index y and inner index x.
std::vector<std::vector<QRgb>> grid(int width, int height)
{
    std::vector<std::vector<QRgb>> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rows[size_t(y)].push_back(gridPixel(x, y));
    return rows;
}

// A refusal is recorded as a test failure with its message, and the null image returned then stops
// expectPixels at its first assertion.
QImage decodeOk(const QByteArray& bytes)
{
    const Result<QImage> read = PictCodec::decode(bytes);
    EXPECT_TRUE(read.ok()) << read.problem().message.toStdString();
    return read.valueOr(QImage());
}

// A PICT 1 picture of a 10 by 2 bitmap (1 black, 0 white) after a clip
// region, a short comment and a text opcode.
QByteArray pict1Bitmap(int opcode, int rowBytes, const QByteArray& rows)
{
    PictBuilder pict(1, 0, 0, 2, 10);
    // The size word of a region counts itself: 2 bytes plus 8 for the rectangle make 10.
    // Rectangles are written top, left, bottom, right.
    pict.op(0x01).u16(10).rect(0, 0, 2, 10);
    pict.op(0xA0).u16(100);
    pict.op(0x28).u16(1).u16(1).u8(3).bytes("abc");
    pict.op(opcode).u16(rowBytes).rect(0, 0, 2, 10).rect(0, 0, 2, 10).rect(0, 0, 2, 10).u16(0);
    // The odd opcodes 0x91 and 0x99 carry a mask region between the transfer mode and the rows. It
    // covers the whole bitmap here, so the expected pixels are the same as without it.
    if (opcode & 1)
        pict.u16(10).rect(0, 0, 2, 10);
    return pict.bytes(rows).finish();
}

// The bits of a040 and ffc0: a0 40 is 10100000 01, which gives black at columns 0, 2 and 9; the
// last six bits are padding beyond the width of 10.
const std::vector<std::vector<QRgb>> Pict1Pixels = {
    { Black, White, Black, White, White, White, White, White, White, Black },
    { Black, Black, Black, Black, Black, Black, Black, Black, Black, Black },
};

// Rows of the direct-bits fixtures in each storage layout.
QByteArray planarRows(int width, int height, bool alphaPlane)
{
    // A packed direct row holds all its red bytes, then all green, then all blue. With an alpha
    // plane, zeros come first; the tests still expect opaque pixels, so the decoder must not take
    // them as transparency.
    QByteArray rows;
    for (int y = 0; y < height; ++y) {
        QByteArray planes;
        if (alphaPlane)
            planes.append(QByteArray(width, '\0'));
        int (*const components[])(QRgb) = { qRed, qGreen, qBlue };
        for (const auto component : components)
            for (int x = 0; x < width; ++x)
                planes.append(char(component(gridPixel(x, y))));
        // The planes of a row are packed together, not one by one: three pixels give 9 bytes, or
        // 12 with alpha, in a single packet.
        rows.append(withCount(literalPackets(planes)));
    }
    return rows;
}

QByteArray chunkyRows(int width, int height, int bytesPerPixel)
{
    // Stores whole pixels one after another. With 4 bytes each, a zero pad byte goes before red;
    // with 3 bytes the pad is left out.
    QByteArray rows;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb p = gridPixel(x, y);
            if (bytesPerPixel == 4)
                rows.append('\0');
            rows.append(char(qRed(p))).append(char(qGreen(p))).append(char(qBlue(p)));
        }
    }
    return rows;
}

QByteArray directPicture(int opcode, int width, int packType, int cmpCount, const QByteArray& rows)
{
    const int height = 2;
    PictBuilder pict(2, 0, 0, height, width);
    pict.extendedHeader(0, 0, height, width);
    // The top bit of rowBytes marks a pixel map instead of a bitmap. The value stays width * 4
    // even when the rows are stored packed or without pad bytes, since it describes the unpacked
    // row.
    pict.op(opcode).u32(0xFF).u16(0x8000 | (width * 4)).rect(0, 0, height, width);
    pict.pixMapFields(packType, 16, 32, cmpCount, 8);
    pict.rect(0, 0, height, width).rect(0, 0, height, width).u16(64);
    if (opcode & 1)
        pict.u16(10).rect(0, 0, height, width);
    return pict.bytes(rows).finish();
}

// 16-bit pixels: 5 bits a component, red in the high bits.
QByteArray words16(const std::vector<int>& values)
{
    // High byte first, as PICT stores its words: Red5 is 0x7C00 and becomes 7c 00.
    QByteArray bytes;
    for (const int v : values)
        bytes.append(char(v >> 8)).append(char(v & 0xFF));
    return bytes;
}

QByteArray sixteenBitPicture(int packType, const QByteArray& rows)
{
    // One row of four pixels makes rowBytes 8, the smallest size at which rows are packed. The
    // packType passed in must match how the rows were built.
    PictBuilder pict(2, 0, 0, 1, 4);
    pict.op(0x9A).u32(0xFF).u16(0x8000 | 8).rect(0, 0, 1, 4).pixMapFields(packType, 16, 16, 3, 5);
    pict.rect(0, 0, 1, 4).rect(0, 0, 1, 4).u16(0);
    return pict.bytes(rows).finish();
}

const int Red5 = 31 << 10;
const int Green16 = 16 << 5;
const int Blue1 = 1;

// An indexed pixel map with a device colour table of four entries and one
// unpacked row of the indices 0, 1, 2, 3 (modulo the depth).
QByteArray indexedPicture(int pixelSize)
{
    // Four pixels need at most 2 bytes up to 4 bits each and 4 bytes at 8 bits. Both are below 8,
    // so the row is stored unpacked although the opcode is 0x98.
    const int rowBytes = pixelSize == 8 ? 4 : 2;
    PictBuilder pict(2, 0, 0, 1, 4);
    pict.op(0x98).u16(0x8000 | rowBytes).rect(0, 0, 1, 4).pixMapFields(0, 0, pixelSize, 1, pixelSize);
    // Seed, flags, then the number of entries minus one. The 0x8000 flag makes it a device table,
    // whose entries are found by position; that is why each entry below can have the value 0.
    pict.u32(0).u16(0x8000).u16(3);
    for (int i = 0; i < 4; ++i)
        pict.u16(0).u16(i * 0x4000).u16(0xFFFF - i * 0x4000).u16(i * 0x0100);
    pict.rect(0, 0, 1, 4).rect(0, 0, 1, 4).u16(0);
    QByteArray row(rowBytes, '\0');
    for (int x = 0; x < 4; ++x) {
        // At 1 bit per pixel the indices wrap to 0, 1, 0, 1, so just the first two table entries
        // are used.
        const int index = x % (1 << pixelSize);
        const int bit = x * pixelSize;
        // Pixels fill a byte from its high bits down. At 2 bits, x = 1 starts at bit 2 and shifts
        // by 8 - 2 - 2 = 4; the whole row becomes 00 01 10 11, or 0x1B.
        row[bit / 8] = char(uchar(row[bit / 8]) | index << (8 - pixelSize - bit % 8));
    }
    return pict.bytes(row).finish();
}

// The high byte of each 16-bit table component: entry 1 holds 0x4000, 0xBFFF, 0x0100 and is
// expected as 0x40, 0xBF, 0x01.
QRgb indexedColor(int index)
{
    return qRgb(index * 0x40, 0xFF - index * 0x40, index);
}

// A 2 by 2 direct bitmap drawn with the given rectangles.
QByteArray placedPicture(const PictRect& frame, const PictRect& bounds, const PictRect& source, const PictRect& destination,
                         const PictRect* space = nullptr)
{
    // The frame sets the size of the decoded image, bounds the stored bitmap, source the part
    // taken from it and destination where that part lands. Without space, no extended header is
    // written and the destination is in frame coordinates.
    PictBuilder pict(2, frame.top, frame.left, frame.bottom, frame.right);
    if (space)
        pict.extendedHeader(space->top, space->left, space->bottom, space->right);
    const int width = bounds.width();
    pict.op(0x9A).u32(0xFF).u16(0x8000 | (width * 4)).rect(bounds.top, bounds.left, bounds.bottom, bounds.right);
    pict.pixMapFields(1, 16, 32, 3, 8);
    pict.rect(source.top, source.left, source.bottom, source.right);
    pict.rect(destination.top, destination.left, destination.bottom, destination.right).u16(0);
    return pict.bytes(chunkyRows(width, bounds.height(), 4)).finish();
}

QByteArray quickTimePicture(const QByteArray& imageData, const char* codec, QSize size, int frameWidth, int moveX)
{
    // The picture takes its height from the image but its width from frameWidth, so a wider frame
    // leaves page beside the image. moveX shifts the image to the right.
    PictBuilder pict(2, 0, 0, size.height(), frameWidth);
    pict.extendedHeader(0, 0, size.height(), frameWidth);
    pict.quickTime(codec, imageData, size.width(), size.height(), moveX);
    return pict.finish();
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // Quality 100 keeps JPEG losses small enough for the colour tolerance in QuickTimeJpeg; PNG is
    // lossless at any setting.
    image.save(&buffer, format, 100);
    return data;
}

} // namespace

TEST(PictFixtures, Pict1Bitmaps)
{
    // Two rows of 2 bytes. The packed form below holds the same rows widened to 8 bytes: 05 counts
    // the packed bytes, 01 copies a0 40, and fb repeats 00 six times (257 - 251).
    const QByteArray rawRows = QByteArray::fromHex("a040ffc0");
    // rowBytes 8: packed rows, the first byte of each a count
    const QByteArray packedRows = QByteArray::fromHex("0501a040fb00" "0501ffc0fb00");
    const QByteArray wideRawRows = QByteArray::fromHex("a040000000000000" "ffc0000000000000");
    expectPixels(decodeOk(pict1Bitmap(0x90, 2, rawRows)), Pict1Pixels);
    expectPixels(decodeOk(pict1Bitmap(0x91, 2, rawRows)), Pict1Pixels);
    expectPixels(decodeOk(pict1Bitmap(0x98, 8, packedRows)), Pict1Pixels);
    // Opcode 0x99 asks for packing, but rows under 8 bytes are stored raw. The next case is the
    // reverse: 8-byte rows stay raw because opcode 0x90 has no packing.
    expectPixels(decodeOk(pict1Bitmap(0x99, 2, rawRows)), Pict1Pixels);
    expectPixels(decodeOk(pict1Bitmap(0x90, 8, wideRawRows)), Pict1Pixels);
}

TEST(PictFixtures, Pict2PackedIndexedPixelsWithColourTable)
{
    PictBuilder pict(2, 0, 0, 3, 12);
    pict.extendedHeader(0, 0, 3, 12);
    pict.op(0x98).u16(0x8000 | 12).rect(0, 0, 3, 12).pixMapFields(0, 0, 8, 1, 8);
    // Flags 0 mean that entries are looked up by their value, not their position. The values 0, 5
    // and 200 leave gaps, so a decoder that used positions would fail here.
    pict.u32(0).u16(0).u16(2);
    pict.u16(0).u16(0xFFFF).u16(0).u16(0);
    pict.u16(5).u16(0).u16(0x8000).u16(0);
    pict.u16(200).u16(0x1234).u16(0x5678).u16(0x9ABC);
    pict.rect(0, 0, 3, 12).rect(0, 0, 3, 12).u16(0);
    // A single run: f5 repeats 05 twelve times (257 - 245), one byte for each pixel.
    pict.bytes(QByteArray::fromHex("02f505"));
    // A single literal: 0b copies 12 bytes, and the count 0d is those 12 plus the header.
    pict.bytes(QByteArray::fromHex("0d0b") + QByteArray::fromHex("0005c8").repeated(4));
    // A literal and a run in one row: 02 copies three indices, then f8 repeats 05 nine times, 3 +
    // 9 = 12.
    pict.bytes(QByteArray::fromHex("06020005c8f805"));
    const QRgb c0 = qRgb(255, 0, 0), c5 = qRgb(0, 128, 0), c200 = qRgb(0x12, 0x56, 0x9A);
    expectPixels(decodeOk(pict.finish()), {
        std::vector<QRgb>(12, c5),
        { c0, c5, c200, c0, c5, c200, c0, c5, c200, c0, c5, c200 },
        { c0, c5, c200, c5, c5, c5, c5, c5, c5, c5, c5, c5 },
    });
}

TEST(PictFixtures, IndexedDepths)
{
    for (const int pixelSize : { 1, 2, 4, 8 }) {
        std::vector<QRgb> row;
        for (int x = 0; x < 4; ++x)
            row.push_back(indexedColor(x % (1 << pixelSize)));
        SCOPED_TRACE(pixelSize);
        expectPixels(decodeOk(indexedPicture(pixelSize)), { row });
    }
}

TEST(PictFixtures, DirectPixelLayouts)
{
    struct Case {
        const char* name;
        int opcode;
        int width;
        int packType;
        int cmpCount;
        QByteArray rows;
    };
    // Pack type 0 must decode like type 4 at 32 bits. Type 2 stores 9 bytes a row although
    // rowBytes says 12. At width 1, rowBytes is 4, under the 8 needed for packing, so type 4 still
    // means raw pixels.
    const Case cases[] = {
        { "component planes", 0x9A, 3, 4, 3, planarRows(3, 2, false) },
        { "default packing", 0x9A, 3, 0, 3, planarRows(3, 2, false) },
        { "alpha plane first", 0x9A, 3, 4, 4, planarRows(3, 2, true) },
        { "with region", 0x9B, 3, 4, 3, planarRows(3, 2, false) },
        { "unpacked", 0x9A, 3, 1, 3, chunkyRows(3, 2, 4) },
        { "pad byte dropped", 0x9A, 3, 2, 3, chunkyRows(3, 2, 3) },
        { "too narrow to pack", 0x9A, 1, 4, 3, chunkyRows(1, 2, 4) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectPixels(decodeOk(directPicture(c.opcode, c.width, c.packType, c.cmpCount, c.rows)), grid(c.width, 2));
    }
}

TEST(PictFixtures, SixteenBitPixels)
{
    const std::vector<int> values = { Red5, Green16, Blue1, Red5 | Green16 | Blue1 };
    // Five bits widen to eight by repeating the top bits: 16 becomes 128 + 4 = 132, 1 becomes 8
    // and 31 becomes 255.
    const std::vector<QRgb> expected = { qRgb(255, 0, 0), qRgb(0, 132, 0), qRgb(0, 0, 8), qRgb(255, 132, 8) };
    // Packing counts words here, not bytes, hence unit 2: four pixels get header 3. Pack type 0
    // below must act like type 3.
    expectPixels(decodeOk(sixteenBitPicture(3, withCount(literalPackets(words16(values), 2)))), { expected });
    expectPixels(decodeOk(sixteenBitPicture(0, withCount(literalPackets(words16(values), 2)))), { expected });
    expectPixels(decodeOk(sixteenBitPicture(1, words16(values))), { expected });
    // a run of four words
    expectPixels(decodeOk(sixteenBitPicture(3, QByteArray::fromHex("03fd7c00"))), { std::vector<QRgb>(4, qRgb(255, 0, 0)) });
}

TEST(PictFixtures, SkipsOpcodesThatDrawNothingWeKeep)
{
    // The bitmap at the end is the real check: if any opcode before it is skipped by the wrong
    // length, the reader loses its place and the grid doesn't appear. Odd-length data such as the
    // 5 bytes of "hello" also tests the alignment, as version 2 opcodes start at even offsets.
    PictBuilder pict(2, 0, 0, 2, 3);
    pict.extendedHeader(0, 0, 2, 3);
    pict.op(0x001E);
    pict.op(0x0001).u16(10).rect(0, 0, 2, 3);
    pict.op(0x00A1).u16(100).u16(5).bytes("hello");
    pict.op(0x00A0).u16(200);
    pict.op(0x0029).u8(4).u8(3).bytes("abc");
    pict.op(0x002C).u16(7).u16(3).u8(4).bytes("Tool");
    pict.op(0x001A).u16(0xFFFF).u16(0).u16(0);
    // A polygon's size counts itself too: 2 + 8 for the rectangle + 8 for two points = 18.
    pict.op(0x0071).u16(18).rect(0, 0, 2, 3).u16(0).u16(0).u16(1).u16(2);
    pict.op(0x0081).u16(10).rect(0, 0, 2, 3);
    // Pattern type 2 has 8 bytes of old-style pattern and then three colour words. Type 1 below
    // instead holds a whole pixel map with its colour table and eight packed rows, so its length
    // follows from parsing it.
    pict.op(0x0013).u16(2).zeros(8).u16(1).u16(2).u16(3);
    pict.op(0x0014).u16(1).zeros(8).u16(0x8000 | 8).rect(0, 0, 8, 8).pixMapFields(0, 0, 8, 1, 8);
    pict.u32(0).u16(0).u16(0).u16(0).u16(0xFFFF).u16(0xFFFF).u16(0xFFFF);
    for (int y = 0; y < 8; ++y)
        pict.bytes(QByteArray::fromHex("02f900"));
    pict.op(0x0024).u16(3).bytes("xyz");
    pict.op(0x00B5);
    pict.op(0x00D1).u32(3).bytes("abc");
    // Opcodes in this range carry twice their high byte in data: 0x02 gives 4 bytes here and 0x0C
    // gives 24 below.
    pict.op(0x0201).zeros(4);
    pict.op(0x0C01).zeros(24);
    pict.op(0x8000);
    pict.op(0x8201).u32(3).bytes("qt!");
    pict.op(0x001C);
    pict.op(0x9A).u32(0xFF).u16(0x8000 | 12).rect(0, 0, 2, 3).pixMapFields(4, 16, 32, 3, 8);
    pict.rect(0, 0, 2, 3).rect(0, 0, 2, 3).u16(0).bytes(planarRows(3, 2, false));
    expectPixels(decodeOk(pict.finish()), grid(3, 2));
}

TEST(PictFixtures, PlacesAndScalesBitmaps)
{
    // The letters name the stored pixels: a, b, e form the upper row and c, d, f the lower one.
    // The 2 by 2 bitmaps use a to d.
    const QRgb a = gridPixel(0, 0), b = gridPixel(1, 0), c = gridPixel(0, 1), d = gridPixel(1, 1);
    const QRgb e = gridPixel(2, 0), f = gridPixel(2, 1), w = White;
    const PictRect two { 0, 0, 2, 2 }, three { 0, 0, 2, 3 }, four { 0, 0, 4, 4 };
    // doubled
    expectPixels(decodeOk(placedPicture(four, two, two, four)),
                 { { a, a, b, b }, { a, a, b, b }, { c, c, d, d }, { c, c, d, d } });
    // a source wider than the bitmap, stretched downwards: its outer columns keep the page
    expectPixels(decodeOk(placedPicture(four, two, { 0, -1, 2, 3 }, four)),
                 { { w, a, b, w }, { w, a, b, w }, { w, c, d, w }, { w, c, d, w } });
    // the right two columns, moved into the middle
    expectPixels(decodeOk(placedPicture(four, three, { 0, 1, 2, 3 }, { 1, 1, 3, 3 })),
                 { { w, w, w, w }, { w, b, e, w }, { w, d, f, w }, { w, w, w, w } });
    // halved
    expectPixels(decodeOk(placedPicture({ 0, 0, 1, 1 }, two, two, { 0, 0, 1, 1 })), { { a } });
    // a frame away from the origin
    expectPixels(decodeOk(placedPicture({ 10, 20, 12, 23 }, three, three, { 10, 20, 12, 23 })), grid(3, 2));
    // partly outside the frame
    expectPixels(decodeOk(placedPicture(three, two, two, { -1, 2, 1, 4 })), { { w, w, c }, { w, w, w } });
    // drawing coordinates at twice the frame's resolution
    const PictRect space { 0, 0, 4, 6 };
    expectPixels(decodeOk(placedPicture({ 0, 0, 2, 3 }, three, three, { 0, 0, 4, 6 }, &space)), grid(3, 2));
}

TEST(PictFixtures, QuickTimePng)
{
    // The 16-pixel image is moved 16 to the right in a frame 32 wide, so the left half must stay
    // white.
    QImage image(16, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, qRgb(x * 16, y * 32, (x * y) % 256));
    const QImage decoded = decodeOk(quickTimePicture(encoded(image, "PNG"), "png ", image.size(), 32, 16));
    ASSERT_EQ(decoded.size(), QSize(32, 8));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            EXPECT_EQ(decoded.pixel(x, y), White);
            EXPECT_EQ(decoded.pixel(x + 16, y), image.pixel(x, y));
        }
    }
}

// A 16-bit PNG with a transparent colour draws as the same picture saved in 8 bits does.
TEST(PictFixtures, QuickTimePngOfSixteenBitsWithATransparentColour)
{
    // If both decodes failed, two null images would compare equal, but decodeOk has already
    // recorded the failures by then.
    const QImage shown = TransparentPng::drawingShown();
    EXPECT_EQ(decodeOk(quickTimePicture(TransparentPng::drawing(), "png ", shown.size(), 3, 0)),
              decodeOk(quickTimePicture(encoded(shown, "PNG"), "png ", shown.size(), 3, 0)));
}

TEST(PictFixtures, QuickTimeJpeg)
{
    // Each colour fills a 16-pixel-wide block, which matches JPEG's block grid and keeps the
    // colours from bleeding into each other.
    const QRgb blocks[2] = { qRgb(200, 40, 40), qRgb(40, 40, 200) };
    QImage image(32, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixel(x, y, blocks[x / 16]);
    const QByteArray jpeg = encoded(image, "JPEG");
    const QImage decoded = decodeOk(quickTimePicture(jpeg, "jpeg", image.size(), 32, 0));
    // JPEG is lossy, so the reference is Qt's own decoding of the same bytes, not the source
    // image.
    const QImage expected = QImage::fromData(jpeg, "JPEG").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(decoded.size(), QSize(32, 16));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            EXPECT_EQ(decoded.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
    // Comparing with Qt alone would miss a fault shared by both sides, so two columns far from the
    // edge at x = 16 are also checked against the original colours.
    for (const int x : { 4, 28 }) {
        const QRgb want = blocks[x / 16], got = decoded.pixel(x, 8);
        EXPECT_NEAR(qRed(got), qRed(want), 8);
        EXPECT_NEAR(qBlue(got), qBlue(want), 8);
    }
}

TEST(PictFixtures, EveryPrefixOfAFixtureIsRefused)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    const QByteArray fixtures[] = {
        pict1Bitmap(0x98, 8, QByteArray::fromHex("0501a040fb00" "0501ffc0fb00")),
        indexedPicture(4),
        directPicture(0x9B, 3, 4, 3, planarRows(3, 2, false)),
        sixteenBitPicture(3, QByteArray::fromHex("03fd7c00")),
        quickTimePicture(encoded(image, "PNG"), "png ", image.size(), 4, 0),
    };
    for (const QByteArray& bytes : fixtures) {
        // The complete fixture must decode first; otherwise the refusals below would prove nothing
        // about truncation.
        ASSERT_TRUE(PictCodec::decode(bytes).ok());
        // Goes from empty data up to one byte short of the end, so a picture that lacks just part
        // of its closing opcode is refused too.
        for (qsizetype length = 0; length < bytes.size(); ++length)
            EXPECT_FALSE(PictCodec::decode(bytes.left(length)).ok()) << "length " << length;
    }
}

TEST(PictFixtures, RefusesBadPicturesWithAReason)
{
    // A one-row direct bitmap whose pixel size, pack type, width and rowBytes can be set to
    // contradict each other or the row data.
    const auto bits = [](int pixelSize, int packType, int width, int rowBytes, const QByteArray& rows) {
        PictBuilder pict(2, 0, 0, 1, 12);
        pict.op(0x9A).u32(0xFF).u16(0x8000 | rowBytes).rect(0, 0, 1, width).pixMapFields(packType, 16, pixelSize, 3, 8);
        return pict.rect(0, 0, 1, width).rect(0, 0, 1, width).u16(0).bytes(rows).finish();
    };
    // Puts the opcodes that write adds into an otherwise valid 4 by 4 picture.
    const auto after = [](const std::function<void(PictBuilder&)>& write) {
        PictBuilder pict(2, 0, 0, 4, 4);
        write(pict);
        return pict.finish();
    };
    QImage tiny(2, 2, QImage::Format_RGB32);
    tiny.fill(Black);
    const QByteArray valid = PictCodec::encode(tiny);

    struct Case {
        const char* name;
        QByteArray bytes;
        // A part of the expected message, so that each picture is refused for its own fault and
        // not for some other one.
        const char* reason;
    };
    // Some cases rest on numbers. "Too tall" is 40000 by 2, few pixels but too long a side. In
    // 03056162, header 05 promises six bytes and two follow; 020007 unpacks to one byte where
    // three pixels need nine. Five 16-bit pixels need 10 bytes, not 8. 4097 by 4096 is one row
    // over 16,777,216 pixels.
    const Case cases[] = {
        { "no picture at all", "this is plainly not a picture", "not a PICT picture" },
        { "nothing", {}, "ends before" },
        { "empty frame", PictBuilder(2, 0, 0, 0, 5).finish(), "frame is empty" },
        { "inverted frame", PictBuilder(1, 5, 5, 0, 0).finish(), "frame is empty" },
        { "too tall", PictBuilder(2, -20000, 0, 20000, 2).finish(), "too large" },
        { "too many pixels", PictBuilder(2, 0, 0, 10000, 10000).finish(), "too large" },
        { "no end", valid.left(valid.size() - 2), "ends before" },
        { "24-bit pixels", bits(24, 0, 3, 12, {}), "24 bits per pixel" },
        { "pack type 3 of 32-bit pixels", bits(32, 3, 3, 12, {}), "unknown way" },
        { "packet past its row", bits(32, 4, 3, 12, QByteArray::fromHex("03056162")), "packed incorrectly" },
        { "row too short", bits(32, 4, 3, 12, QByteArray::fromHex("020007")), "shorter than its width" },
        { "rowBytes too small", bits(16, 1, 5, 8, QByteArray(8, '\0')), "shorter than its width" },
        { "negative bounds", bits(32, 4, -3, 12, {}), "negative size" },
        { "cmpCount 2", bits(32, 4, 3, 12, {}).replace(QByteArray::fromHex("00200003"), QByteArray::fromHex("00200002")), "2 colour components" },
        { "pattern type", after([](PictBuilder& p) { p.op(0x0012).u16(7).zeros(8); }), "pattern of unknown type" },
        { "small region", after([](PictBuilder& p) { p.op(0x0001).u16(4).zeros(2); }), "region or polygon" },
        { "long comment too long", after([](PictBuilder& p) { p.op(0x00A1).u16(1).u16(60000).zeros(10); }), "ends before" },
        { "QuickTime garbage", quickTimePicture("not a jpeg at all", "jpeg", QSize(4, 4), 4, 0), "QuickTime image data" },
        { "QuickTime short description", after([](PictBuilder& p) { p.op(0x8200).u32(72).zeros(68).u32(20); }), "QuickTime image data" },
        { "QuickTime of another codec", quickTimePicture(encoded(tiny, "PNG"), "rle ", tiny.size(), 2, 0), "other than JPEG and PNG" },
        { "QuickTime PNG said to be JPEG", quickTimePicture(encoded(tiny, "PNG"), "jpeg", tiny.size(), 2, 0), "QuickTime image data" },
        { "8192 by 8192 drawing nothing", QByteArray::fromHex("00000000000020002000" "1101ff"), "too large" },
        { "just over 16 megapixels", PictBuilder(2, 0, 0, 4097, 4096).finish(), "too large" },
    };
    for (const Case& c : cases) {
        const Result<QImage> read = PictCodec::decode(c.bytes);
        const QString error = read.problem().message;
        EXPECT_FALSE(read.ok()) << c.name;
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << c.name << ": " << error.toStdString();
    }
}

TEST(PictFixtures, TheLargestPicturesHaveSixteenMegapixels)
{
    // 4096 * 4096 is exactly 16,777,216 pixels and must pass. The second picture tests the longest
    // side a signed 16-bit coordinate allows, 32767, with 16,776,704 pixels.
    EXPECT_EQ(decodeOk(PictBuilder(2, 0, 0, 4096, 4096).finish()).size(), QSize(4096, 4096));
    EXPECT_EQ(decodeOk(PictBuilder(2, 0, 0, 512, 32767).finish()).size(), QSize(32767, 512));
}

TEST(PictFixtures, BitmapsStretchedOverTheFrameDrawAFewFramesAtMost)
{
    // A 1x1 black bitmap stretched over the whole frame, again and again.
    const auto stretched = [](int copies) {
        // Each copy takes 32 bytes but fills 1024 * 1024 pixels. The frame size is well within
        // limits, so the decoder has to count the pixels drawn.
        PictBuilder pict(2, 0, 0, 1024, 1024);
        for (int i = 0; i < copies; ++i)
            pict.op(0x90).u16(2).rect(0, 0, 1, 1).rect(0, 0, 1, 1).rect(0, 0, 1024, 1024).u16(0).u16(0x8000);
        return pict.finish();
    };
    const QImage few = decodeOk(stretched(2));
    EXPECT_EQ(few.pixel(0, 0), Black);
    EXPECT_EQ(few.pixel(1023, 1023), Black);

    // 2000 copies would draw about two billion pixels from some 64 KB of data, which must be
    // refused.
    const Result<QImage> read = PictCodec::decode(stretched(2000));
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(read.problem().message, QStringLiteral("The picture draws far more pixels than its size and data account for."));
}

TEST(PictFixtures, NoSecondLookPastAFileHeaderAtDataThatBeginsAsAPicture)
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Black);
    PictBuilder broken(2, 0, 0, 4, 4);
    broken.op(0x0012).u16(7).zeros(8);
    QByteArray bytes = broken.finish();
    // Pads the broken picture to 512 bytes, the length of a PICT file header, and adds a valid
    // picture there. Skipping the first 512 bytes would find that one, so the message must come
    // from the broken picture at the start.
    bytes += QByteArray(512 - bytes.size(), '\0') + PictCodec::encode(image);
    const Result<QImage> read = PictCodec::decode(bytes);
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.problem().message.contains(QLatin1String("pattern of unknown type")))
        << read.problem().message.toStdString();
}
