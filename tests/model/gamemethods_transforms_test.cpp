/*
 * Checks the picture flips, lighten and tint on small pictures with known pixels. A source is
 * built, a transform runs, and its Filtered result is opened with made, or with valueOr where the
 * test also looks at the problem text. Besides the pixels, the tests require that the source stays
 * as it was, that a new result has no mask and that amount zero hands back the source itself.
 */
#include "model/project/gamemethods.h"

#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 4;
constexpr int kHeight = 3;

// Red depends on x alone and green on y alone, so a misplaced pixel shows. For x up to 3 and y up
// to 2 the parts stay between 10 and 200, so no pixel is white and nothing overflows.
QRgb patternColour(int x, int y)
{
    return qRgb(40 * x + 10, 60 * y + 20, 200 - 10 * x - 30 * y);
}

// A 4 by 3 picture whose pixels all differ.
PicturePtr pattern()
{
    auto picture = Picture::create(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            picture->setPixel(x, y, patternColour(x, y));
    return picture;
}

// The left column of the mask transparent (white), the rest opaque.
void maskLeftColumn(Picture& picture)
{
    // Only column 0 is painted; the flip test relies on the rest of the mask being opaque.
    const PicturePtr mask = picture.ensureMask();
    for (int y = 0; y < kHeight; ++y)
        mask->setPixel(0, y, qRgb(255, 255, 255));
}

// The picture a transform made; a failure fails the test and gives none.
PicturePtr made(const GameMethods::Filtered& result)
{
    // An ASSERT cannot be used here, as it returns without a value; after a failure the caller
    // gets null.
    EXPECT_TRUE(result.ok()) << result.problem().message.toStdString();
    return result.valueOr(nullptr);
}

void expectUnchangedPattern(const Picture& picture)
{
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            EXPECT_EQ(picture.Pixel(x, y), patternColour(x, y)) << x << "," << y;
}

} // namespace

TEST(PictureTransforms, FlipsMirrorEveryPixelIntoANewPicture)
{
    struct Case {
        const char* name;
        GameMethods::Filtered (*flip)(const PicturePtr&, int32_t);
        bool horizontal;
    };
    const Case cases[] = {
        {"horizontal", GameMethods::wfxFlipHoriz, true},
        {"vertical", GameMethods::wfxFlipVert, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PicturePtr source = pattern();
        const GameMethods::Filtered result = c.flip(source, 32);
        const PicturePtr flipped = result.valueOr(nullptr);
        ASSERT_NE(flipped, source);
        ASSERT_EQ(flipped->Width(), kWidth);
        ASSERT_EQ(flipped->Height(), kHeight);
        EXPECT_FALSE(flipped->hasMask());
        EXPECT_TRUE(result.problem().message.isEmpty());
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // With width 4, target column 0 must come from source column 3; the other axis is
                // left alone.
                const int fromX = c.horizontal ? kWidth - 1 - x : x;
                const int fromY = c.horizontal ? y : kHeight - 1 - y;
                EXPECT_EQ(flipped->Pixel(x, y), patternColour(fromX, fromY)) << x << "," << y;
            }
        }
        expectUnchangedPattern(*source);
        // Flipping twice must restore the start, so a loss in either pass shows.
        const PicturePtr back = made(c.flip(flipped, 32));
        expectUnchangedPattern(*back);
    }
}

TEST(PictureTransforms, OnePixelWideColumnFlipsToItself)
{
    // The middle pixel is left unset and is compared with whatever the source holds there.
    auto column = Picture::create(1, 3);
    column->setPixel(0, 0, qRgb(1, 2, 3));
    column->setPixel(0, 2, qRgb(7, 8, 9));
    const PicturePtr flipped = made(GameMethods::wfxFlipHoriz(column, 32));
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(flipped->Pixel(0, y), column->Pixel(0, y));
}

TEST(PictureTransforms, MirroringAMaskedPictureShowsWhiteWhereItWasTransparent)
{
    const PicturePtr source = pattern();
    maskLeftColumn(*source);
    const PicturePtr flipped = made(GameMethods::wfxFlipHoriz(source, 32));
    EXPECT_FALSE(flipped->hasMask());
    for (int y = 0; y < kHeight; ++y) {
        // Source column 0 lands in column 3 and must be white there, not the pattern colour that
        // lay under the mask.
        EXPECT_EQ(flipped->Pixel(kWidth - 1, y), qRgb(255, 255, 255));
        EXPECT_EQ(flipped->Pixel(0, y), patternColour(kWidth - 1, y));
    }
    EXPECT_TRUE(source->hasMask());
}

TEST(PictureTransforms, LightenAndTintBlendEveryPixelTowardsTheirColour)
{
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor red(255, 0, 0);
    struct Case {
        const char* name;
        QRgb source;
        bool tint; // otherwise lighten
        QColor colour;
        int amount;
        QRgb expected;
    };
    // Each part moves amount/255 of the way to the colour. With 51, a fifth, 100 goes to 100 + 155
    // / 5 = 131 towards white, and 200 goes to 160 towards black. The colour in the lighten rows
    // is not passed to the call.
    const Case cases[] = {
        {"lighten fully", qRgb(10, 100, 200), false, white, 255, qRgb(255, 255, 255)},
        {"lighten by a fifth", qRgb(0, 100, 255), false, white, 51, qRgb(51, 131, 255)},
        {"tint fully", qRgb(10, 100, 200), true, red, 255, qRgb(255, 0, 0)},
        {"black tinted half white", qRgb(0, 0, 0), true, white, 128, qRgb(128, 128, 128)},
        {"darken as a tint with black", qRgb(200, 100, 50), true, black, 51, qRgb(160, 80, 40)},
        {"amount above 255 counts as 255", qRgb(10, 100, 200), true, red, 300, qRgb(255, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = Picture::create(2, 2);
        source->image().fill(c.source);
        const PicturePtr result = c.tint ? made(GameMethods::wfxTint(source, c.colour, c.amount, 32))
                                         : made(GameMethods::wfxLighten(source, c.amount, 32));
        ASSERT_NE(result, source);
        EXPECT_FALSE(result->hasMask());
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                EXPECT_EQ(result->Pixel(x, y), c.expected);
        EXPECT_EQ(source->Pixel(1, 1), c.source);
    }
}

// The same pointer comes back, not a copy, so a caller that changes the result changes the source
// too.
TEST(PictureTransforms, AmountZeroReturnsTheVeryPicture)
{
    const PicturePtr source = pattern();
    EXPECT_EQ(made(GameMethods::wfxLighten(source, 0, 32)), source);
    EXPECT_EQ(made(GameMethods::wfxTint(source, QColor(255, 0, 0), 0, 32)), source);
}

TEST(PictureTransforms, TintOfAMaskedPictureTintsTheWhiteBeneathItsTransparentParts)
{
    const PicturePtr source = pattern();
    maskLeftColumn(*source);
    const PicturePtr tinted = made(GameMethods::wfxTint(source, QColor(0, 0, 0), 51, 32));
    EXPECT_FALSE(tinted->hasMask());
    // White moved a fifth towards black: 255 - 51 = 204.
    for (int y = 0; y < kHeight; ++y)
        EXPECT_EQ(tinted->Pixel(0, y), qRgb(204, 204, 204));
}

// A missing picture counts as nothing to do: the value is null and the problem text stays empty.
TEST(PictureTransforms, NoPictureGivesNoPictureAndNoError)
{
    const GameMethods::Filtered flipped = GameMethods::wfxFlipVert(nullptr, 32);
    const GameMethods::Filtered tinted = GameMethods::wfxTint(nullptr, QColor(1, 2, 3), 9, 32);
    EXPECT_EQ(flipped.valueOr(nullptr), nullptr);
    EXPECT_EQ(tinted.valueOr(nullptr), nullptr);
    EXPECT_TRUE(flipped.problem().message.isEmpty());
    EXPECT_TRUE(tinted.problem().message.isEmpty());
}
