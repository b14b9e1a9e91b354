/*
 * Checks that PngCleanup::CleanUpPNG reduces a PNG to its signature and critical chunks, byte for
 * byte, and what it keeps of damaged input. The tests encode a small image, put ancillary chunks
 * after its header and compare the result with criticalOnly, which filters the same bytes by chunk
 * type. The damaged inputs are cut or extended from an already reduced PNG, so the expected output
 * is a prefix of it.
 */
#include "model/project/pngcleanup.h"
#include "pngfixtures.h"

#include <gtest/gtest.h>

namespace {

QImage colourful(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 9, y * 5, (x ^ y) * 3));
    return image;
}

QList<QByteArray> typesOf(const QByteArray& png)
{
    QList<QByteArray> types;
    for (const PngChunk& chunk : pngChunks(png))
        types.append(chunk.type);
    return types;
}

// The signature and the critical chunks of the PNG, as they stand.
QByteArray criticalOnly(const QByteArray& png)
{
    QByteArray result = png.left(8);
    for (const PngChunk& chunk : pngChunks(png))
        if (chunk.type == "IHDR" || chunk.type == "PLTE" || chunk.type == "IDAT" || chunk.type == "IEND")
            result += chunk.bytes;
    return result;
}

QByteArray extraChunks()
{
    return pngChunk("gAMA", QByteArray::fromHex("0000b18f"))
        + pngChunk("tIME", QByteArray::fromHex("07e8010203040506"))
        + pngChunk("pHYs", QByteArray::fromHex("00000b1300000b1301"));
}

} // namespace

TEST(PngCleanupTest, KeepsOnlyCriticalChunksUnchanged)
{
    const QImage image = colourful(20, 12);
    const QByteArray png = withChunksAfterHeader(encodedPng(image, QStringLiteral("made by a test")), extraChunks());
    // Without these checks the comparison could pass on a PNG that had nothing to strip.
    ASSERT_TRUE(typesOf(png).contains("gAMA"));
    ASSERT_TRUE(typesOf(png).contains("tEXt"));

    const QByteArray stripped = PngCleanup::CleanUpPNG(png);
    EXPECT_EQ(stripped, criticalOnly(png));
    EXPECT_EQ(typesOf(stripped).first(), "IHDR");
    EXPECT_EQ(typesOf(stripped).last(), "IEND");
    EXPECT_EQ(QImage::fromData(stripped, "png").convertToFormat(QImage::Format_RGB32), image);
}

TEST(PngCleanupTest, KeepsThePalette)
{
    // The 8 by 8 pixels have at most 64 colours, which fit the 256 entries of an indexed image.
    QImage indexed = colourful(8, 8).convertToFormat(QImage::Format_Indexed8);
    const QByteArray png = withChunksAfterHeader(encodedPng(indexed), extraChunks());
    ASSERT_TRUE(typesOf(png).contains("PLTE"));
    EXPECT_EQ(typesOf(PngCleanup::CleanUpPNG(png)), (QList<QByteArray>{"IHDR", "PLTE", "IDAT", "IEND"}));
}

TEST(PngCleanupTest, DamagedDataIsStrippedUpToItsEnd)
{
    const QByteArray png = criticalOnly(encodedPng(colourful(16, 16)));
    const QByteArray header = pngChunks(png).first().bytes;
    // An IEND chunk has no data, just 4 bytes each of length, type and CRC.
    const qsizetype iendSize = 12;
    struct Case {
        const char* name;
        QByteArray input;
        QByteArray expected;
    };
    // A chunk that isn't whole is expected to go entirely: 20 bytes of IDAT leave just the header.
    // The length ffffffff claims 4294967295 bytes where 8 follow.
    const Case cases[] = {
        {"without IEND", png.chopped(iendSize), png.chopped(iendSize)},
        {"cut inside IDAT", png.left(8 + header.size() + 20), png.left(8) + header},
        {"huge length", png.left(8) + header + QByteArray::fromHex("ffffffff49444154") + QByteArray(8, 'x'),
         png.left(8) + header},
        {"bytes after IEND", png + pngChunk("tEXt", "late"), png},
        {"no signature", QByteArray("\x89PNG"), QByteArray()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PngCleanup::CleanUpPNG(c.input), c.expected) << c.name;
}
