/*
 * Checks the small pictures that PenSamples makes to show a pen's colour and width, comparing
 * their pixels with computed ones.
 */
#include "editor/palettes/pensamples.h"

#include <gtest/gtest.h>

TEST(PenSamples, ColourSwatchIsAGreyFrameAroundTheColour)
{
    const PicturePtr swatch = PenSamples::colourSwatch(QColor(255, 0, 0));
    ASSERT_EQ(swatch->Width(), 52);
    ASSERT_EQ(swatch->Height(), 12);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 52; ++x) {
            const bool edge = x == 0 || y == 0 || x == 51 || y == 11;
            // The one-pixel frame leaves 50 x 10 pixels of colour. Alpha is compared too, so each
            // pixel must be opaque.
            ASSERT_EQ(swatch->Pixel(x, y), edge ? qRgb(98, 98, 98) : qRgb(255, 0, 0)) << x << "," << y;
        }
    }
}

TEST(PenSamples, WidthSampleIsABlackBandAcrossAtRowSixLessHalfTheWidth)
{
    // The first row is 6 less half the width, rounded down: width 3 gives 4.5, so row 4, and the
    // band covers rows 4 to 6.
    const struct {
        int width;
        int firstRow;
    } cases[] = {{1, 5}, {2, 5}, {3, 4}, {4, 4}, {10, 1}};
    for (const auto& c : cases) {
        const PicturePtr sample = PenSamples::widthSample(c.width);
        ASSERT_EQ(sample->Width(), 48);
        ASSERT_EQ(sample->Height(), 12);
        EXPECT_EQ(sample->Transparent, 1);
        for (int y = 0; y < 12; ++y) {
            const bool inBand = y >= c.firstRow && y < c.firstRow + c.width;
            // The left end, middle and right end show that the band spans the full width.
            for (int x : {0, 24, 47})
                EXPECT_EQ(sample->Pixel(x, y), inBand ? qRgb(0, 0, 0) : qRgb(255, 255, 255))
                    << "width " << c.width << " at " << x << "," << y;
        }
    }
}
