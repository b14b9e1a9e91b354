/*
 * Checks how a picture becomes texture bytes, how those bytes become a picture again, and the
 * arithmetic behind drawing them, all without opening a context. Make settles the format from the
 * mask or the white transparency unless one is given, brings the sides up to powers of two by
 * padding or stretching, and packs the texels row by row. The conversion tests compare those
 * texels byte for byte; the read-back test sends them through GetPicture. Mask greys count as
 * transparency, so alpha is 255 minus the grey.
 */
#include "gl/vxglexception.h"
#include "gl/vxglgraphics.h"
#include "gl/vxglpicture.h"
#include "model/project/spritetextures.h"

#include <gtest/gtest.h>

namespace {
// Goes through uint8_t because char may be signed: a byte of 255 could otherwise arrive as -1.
std::vector<int> texels(const VXGLPicture& p)
{
    std::vector<int> out;
    for (char c : p.texels())
        out.push_back(uint8_t(c));
    return out;
}

// A 3 x 2 picture: colours (10k, 20k, 30k) for pixel k, mask greys 0, 64, 128 / 192, 255, 32.
PicturePtr maskedThreeByTwo()
{
    PicturePtr picture = Picture::create(3, 2);
    PicturePtr mask = picture->ensureMask();
    const int greys[] = {0, 64, 128, 192, 255, 32};
    for (int k = 0; k < 6; ++k) {
        picture->setPixel(k % 3, k / 3, qRgb(10 * (k + 1), 20 * (k + 1), 30 * (k + 1)));
        mask->setPixel(k % 3, k / 3, qRgb(greys[k], greys[k], greys[k]));
    }
    return picture;
}
}

TEST(VXGLPictureConversion, MaskedPicturePaddedIntoRGBA)
{
    PicturePtr picture = maskedThreeByTwo();
    // A copy of the pixels themselves, so that a change made to the mask in place would show in
    // the later comparison.
    const QImage maskBefore = picture->mask()->image().copy();
    auto texture = VXGLPicture::Make(picture);
    EXPECT_EQ(texture->format(), VXGLConstants::kRGBA);
    EXPECT_EQ(texture->ActualWidth(), 4u);
    EXPECT_EQ(texture->ActualHeight(), 2u);
    EXPECT_TRUE(texture->padded());
    // Width 3 grows to 4, so the fourth texel of each row is padding: white with alpha 0. The
    // others carry 255 minus the mask grey, for example 64 gives 191 and 32 gives 223.
    const std::vector<int> expected = {
        10, 20, 30, 255,  20, 40, 60, 191,  30, 60, 90, 127,  255, 255, 255, 0,
        40, 80, 120, 63,  50, 100, 150, 0,  60, 120, 180, 223, 255, 255, 255, 0,
    };
    EXPECT_EQ(texels(*texture), expected);
    EXPECT_EQ(picture->mask()->image(), maskBefore);
    EXPECT_EQ(picture->Width(), 3);
}

TEST(VXGLPictureConversion, WhiteTransparencyKeysOnlyPureWhite)
{
    struct Case {
        QRgb pixel;
        VXGLPixelFormat format;
        int alpha;
    };
    // One channel a single step off is enough to keep a pixel opaque. An alpha of -1 marks the
    // cases that have no alpha byte to look at.
    const Case cases[] = {{qRgb(255, 255, 255), VXGLConstants::kRGBA, 0},
                          {qRgb(254, 255, 255), VXGLConstants::kRGB, -1},
                          {qRgb(255, 255, 254), VXGLConstants::kRGB, -1}};
    for (const Case& c : cases) {
        PicturePtr picture = Picture::create(2, 2);
        picture->image().fill(qRgb(1, 2, 3));
        picture->setPixel(1, 1, c.pixel);
        picture->Transparent = 1;
        auto texture = VXGLPicture::Make(picture);
        EXPECT_EQ(texture->format(), c.format) << std::hex << c.pixel;
        EXPECT_EQ(texture->Opaque(), c.format == VXGLConstants::kRGB);
        if (c.alpha >= 0) {
            // Pixel (1, 1) is texel 1 * 2 + 1 = 3 and alpha is the last of its four bytes, hence
            // index 15. An RGB texture of this size holds just 12 bytes.
            EXPECT_EQ(uint8_t(texture->texels()[3 * 4 + 3]), c.alpha);
            EXPECT_EQ(uint8_t(texture->texels()[3]), 255);
        }
    }
}

TEST(VXGLPictureConversion, RGBAWithTransparentModeAndNoMask)
{
    PicturePtr picture = Picture::create(2, 1);
    picture->setPixel(0, 0, qRgb(255, 255, 255));
    picture->setPixel(1, 0, qRgb(255, 255, 254));
    picture->Transparent = 1;
    auto texture = VXGLPicture::Make(picture, VXGLConstants::kRGBA);
    EXPECT_EQ(texels(*texture), (std::vector<int>{255, 255, 255, 0, 255, 255, 254, 255}));
}

TEST(VXGLPictureConversion, OneAndTwoByteFormats)
{
    PicturePtr picture = Picture::create(2, 1);
    picture->setPixel(0, 0, qRgb(0, 0, 0));
    picture->setPixel(1, 0, qRgb(200, 7, 9));
    // Alpha is 255 minus the 200 held in red. An average over the three channels would be 72 and
    // give 183 instead.
    EXPECT_EQ(texels(*VXGLPicture::Make(picture, VXGLConstants::kAlpha)), (std::vector<int>{255, 55}));
    EXPECT_EQ(texels(*VXGLPicture::Make(picture, VXGLConstants::kLuminance)), (std::vector<int>{0, 200}));
    // Without a mask every texel is opaque, and the picture gains no mask.
    EXPECT_EQ(texels(*VXGLPicture::Make(picture, VXGLConstants::kLuminanceAlpha)),
              (std::vector<int>{0, 255, 200, 255}));
    EXPECT_FALSE(picture->hasMask());
    // A mask added later changes the next conversion: grey 100 gives alpha 155, while the new
    // mask's untouched first pixel stays opaque.
    picture->ensureMask()->setPixel(1, 0, qRgb(100, 100, 100));
    EXPECT_EQ(texels(*VXGLPicture::Make(picture, VXGLConstants::kLuminanceAlpha)),
              (std::vector<int>{0, 255, 200, 155}));
}

TEST(VXGLPictureConversion, MaskedPictureAsRGBDropsTheAlpha)
{
    auto texture = VXGLPicture::Make(maskedThreeByTwo(), VXGLConstants::kRGB);
    EXPECT_TRUE(texture->Opaque());
    // The padded size counts, not 3 x 2: four by two texels of three bytes make 24.
    EXPECT_EQ(texture->texels().size(), 4 * 2 * 3);
}

TEST(VXGLPictureConversion, UnsupportedFormatsAreRefused)
{
    for (VXGLPixelFormat format : {0u, 0x1905u, 0x190Bu}) {
        try {
            VXGLPicture::Make(Picture::create(2, 2), format);
            ADD_FAILURE() << format;
        } catch (const RuntimeException& error) {
            EXPECT_EQ(error.message(), "Unsupported image format");
        }
    }
}

TEST(VXGLPictureConstruction, TextureSizesAndPadding)
{
    struct Case {
        int width, height;
        bool stretch;
        uint32_t actualWidth, actualHeight;
        bool padded;
    };
    // Each side is rounded up by itself: 100 goes to 128, and both 50 and 60 go to 64. Stretching
    // gives the same texture size but fills it, so no padding is reported.
    const Case cases[] = {{64, 32, false, 64, 32, false},
                          {100, 50, false, 128, 64, true},
                          {100, 50, true, 128, 64, false},
                          {1, 1, false, 1, 1, false},
                          {100, 60, false, 128, 64, true}};
    for (const Case& c : cases) {
        VXGLPictureOptions options;
        options.Stretch = c.stretch;
        auto texture = VXGLPicture::Make(Picture::create(c.width, c.height), options);
        EXPECT_EQ(texture->ActualWidth(), c.actualWidth);
        EXPECT_EQ(texture->ActualHeight(), c.actualHeight);
        EXPECT_EQ(texture->padded(), c.padded);
        EXPECT_EQ(texture->Width(), uint32_t(c.width));
        EXPECT_EQ(texture->Height(), uint32_t(c.height));
    }
}

TEST(VXGLPictureConstruction, SanitisingCopiesOnlyWhenNeeded)
{
    PicturePtr fit = Picture::create(32, 32);
    // A picture that already fits comes back as the same object, so the result must not be written
    // to as if it were a private copy.
    EXPECT_EQ(VXGLPicture::private_sanitise_picture(fit, false), fit);
    PicturePtr shallow = Picture::create(32, 32, 8);
    PicturePtr copy = VXGLPicture::private_sanitise_picture(shallow, false);
    EXPECT_NE(copy, shallow);
    EXPECT_EQ(copy->Depth(), 32);
    EXPECT_EQ(copy->Width(), 32);
}

TEST(VXGLPictureConstruction, StretchedWhiteTransparencyScalesTheMarks)
{
    PicturePtr picture = Picture::create(3, 2);
    picture->image().fill(qRgb(0, 0, 0));
    picture->Transparent = 1;
    VXGLPictureOptions options;
    options.Stretch = true;
    // Scaled to 4 x 2, with the white transparency carried along as a mask even though no pixel is
    // white.
    PicturePtr stretched = VXGLPicture::private_sanitise_picture(picture, true);
    ASSERT_TRUE(stretched->hasMask());
    EXPECT_EQ(stretched->Width(), 4);
    EXPECT_EQ(qRed(stretched->mask()->Pixel(3, 1)), 0); // no white pixel: all opaque
    EXPECT_FALSE(picture->hasMask());
}

TEST(VXGLPictureReadBack, RoundTripsByFormat)
{
    PicturePtr image = Picture::create(100, 50);
    // Red holds x and green twice y, so no two pixels are alike and a shifted, flipped or badly
    // cropped row cannot go unnoticed.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            image->setPixel(x, y, qRgb(x, y * 2, (x + y) % 256));
    auto texture = VXGLPicture::Make(image);
    ASSERT_TRUE(texture->padded());
    PicturePtr back = texture->GetPicture();
    EXPECT_EQ(back->Width(), 100);
    EXPECT_EQ(back->Height(), 50);
    EXPECT_FALSE(back->hasMask());
    EXPECT_EQ(back->image(), image->image());

    PicturePtr masked = maskedThreeByTwo();
    PicturePtr maskedBack = VXGLPicture::Make(masked)->GetPicture();
    ASSERT_TRUE(maskedBack->hasMask());
    EXPECT_EQ(maskedBack->image(), masked->image());
    EXPECT_EQ(maskedBack->mask()->image(), masked->mask()->image());

    PicturePtr text = Picture::create(2, 1);
    text->setPixel(0, 0, qRgb(0, 0, 0));
    PicturePtr alphaBack = VXGLPicture::Make(text, VXGLConstants::kAlpha)->GetPicture();
    EXPECT_EQ(alphaBack->Pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(alphaBack->Pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_FALSE(alphaBack->hasMask());
}

TEST(VXGLPictureDrawing, PaddedTextureCoordinates)
{
    auto texture = VXGLPicture::Make(Picture::create(100, 60));
    const auto whole = texture->texCoords(0, 0, 100, 60);
    EXPECT_DOUBLE_EQ(whole.s0, 0.0);
    // 100 / 128, and below 60 / 64: the coordinates end where the picture does and leave the
    // padding out.
    EXPECT_DOUBLE_EQ(whole.s1, 0.78125);
    EXPECT_DOUBLE_EQ(whole.t0, 0.0);
    EXPECT_DOUBLE_EQ(whole.t1, 0.9375);
    const auto unpadded = VXGLPicture::Make(Picture::create(64, 32))->texCoords(16, 8, 32, 16);
    EXPECT_DOUBLE_EQ(unpadded.s0, 0.25);
    EXPECT_DOUBLE_EQ(unpadded.s1, 0.75);
    EXPECT_DOUBLE_EQ(unpadded.t0, 0.25);
    EXPECT_DOUBLE_EQ(unpadded.t1, 0.75);
}

TEST(VXGLPictureDrawing, PaddedTileDecomposition)
{
    // Starting 30 into a 100-wide tile leaves 70 for the first piece, from x 10 to 80. Two whole
    // tiles follow, and the last is cut to 80 so that it ends at 10 + 350 = 360.
    const auto pieces = VXGLPicture::TilePieces(10, 0, 350, 100, 30, 0, 100, 100);
    std::vector<std::tuple<float, float, float>> columns; // x, width, sourceX
    for (const auto& piece : pieces) {
        EXPECT_FLOAT_EQ(piece.height, 100);
        columns.emplace_back(piece.x, piece.width, piece.sourceX);
    }
    std::sort(columns.begin(), columns.end());
    const std::vector<std::tuple<float, float, float>> expected = {
        {10, 70, 30}, {80, 100, 0}, {180, 100, 0}, {280, 80, 0}};
    EXPECT_EQ(columns, expected);
}

TEST(VXGLPictureDrawing, TilePiecesStayInsideTheRectangle)
{
    struct Case {
        float width, height, offsetX, offsetY;
    };
    // Includes negative offsets, one of them more than a tile away, and a 5 x 5 rectangle starting
    // 99 into the tile, which splits into pieces of 1, 4, 4 and 16.
    const Case cases[] = {{20, 30, 30, 10}, {350, 250, -30, -130}, {100, 100, 0, 0}, {5, 5, 99, 99}};
    for (const Case& c : cases) {
        float area = 0;
        for (const auto& piece : VXGLPicture::TilePieces(0, 0, c.width, c.height, c.offsetX, c.offsetY, 100, 100)) {
            EXPECT_GE(piece.x, 0);
            EXPECT_GE(piece.y, 0);
            EXPECT_LE(piece.x + piece.width, c.width + 1e-3);
            EXPECT_LE(piece.y + piece.height, c.height + 1e-3);
            EXPECT_GE(piece.sourceX, 0);
            EXPECT_LE(piece.sourceX + piece.width, 100 + 1e-3);
            // Together with the bounds above, the sum reveals gaps, which make it too small, and
            // overlaps, which make it too large.
            area += piece.width * piece.height;
        }
        EXPECT_FLOAT_EQ(area, c.width * c.height);
    }
}

TEST(VXGLShapes, SegmentCountsFollowTheShapeAndStayBounded)
{
    EXPECT_EQ(VXGLGraphics::ovalSegments(10, 10), 16);
    EXPECT_EQ(VXGLGraphics::ovalSegments(100, 100), 157);
    EXPECT_EQ(VXGLGraphics::cornerSegments(100, 100), 39);
    EXPECT_EQ(VXGLGraphics::cornerSegments(10, 10), 4);
    // The largest sizes must reach the upper limits without overflowing on the way; negative sizes
    // fall to the lower limit of 16.
    EXPECT_EQ(VXGLGraphics::ovalSegments(INT32_MAX, INT32_MAX), 2048);
    EXPECT_EQ(VXGLGraphics::cornerSegments(INT32_MAX, INT32_MAX), 512);
    EXPECT_EQ(VXGLGraphics::ovalSegments(-500, -500), 16);
}

TEST(VXGLPictureConversion, SpritePreparationMakesItsTexturesHereOnceRegistered)
{
    SpriteTextures::setMaker({});
    const PicturePtr picture = maskedThreeByTwo();
    EXPECT_EQ(SpriteTextures::Make(picture), nullptr);
    VXGLPicture::registerWithModel();
    const std::shared_ptr<VXGLPicture> texture = SpriteTextures::Make(picture);
    // Cleared before the ASSERT below, which leaves the test on failure and would keep the maker
    // set for later tests.
    SpriteTextures::setMaker({});
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 3u);
    EXPECT_EQ(texture->Height(), 2u);
    EXPECT_FALSE(texture->Opaque()); // the mask became its transparency
}
