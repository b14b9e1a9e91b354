/*
 * Tests the picture effects pixel by pixel against values worked out by hand or by a second
 * method. Small pictures are painted from a function of x and y, put through an effect, and read
 * back with at(), which leaves out the top byte. Effects answer with a Filtered, a picture or a
 * problem, and made() unwraps it and fails the test on a problem. Fracture and noise take their
 * random source as an argument, so a test can fix the numbers they draw. The tiling, inverting and
 * copying helpers are called directly and hand back no Filtered.
 */
#include "editor/effects/graphicsmethods.h"
#include "editor/effects/summedareatable.h"
#include "framework/core/runtimeexception.h"

#include <QFontDatabase>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>

namespace {

using Filtered = GraphicsMethods::Filtered;

// The picture an effect made; a failure fails the test and gives none.
PicturePtr made(const Filtered& result)
{
    EXPECT_TRUE(result.ok()) << result.problem().message.toStdString();
    return result.valueOr(nullptr);
}

// A picture whose pixels come from a function of x and y.
PicturePtr painted(int width, int height, const std::function<QRgb(int, int)>& colour)
{
    auto picture = Picture::create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture->setPixel(x, y, colour(x, y));
    return picture;
}

PicturePtr plain(int width, int height, QRgb colour = qRgb(255, 255, 255))
{
    return painted(width, height, [=](int, int) { return colour; });
}

QRgb at(const PicturePtr& picture, int x, int y)
{
    // The top byte is dropped because it is not part of the colour. qRgb sets it to 255, so
    // expected values have to be masked in the same way before they are compared.
    return picture->Pixel(x, y) & 0x00FFFFFFu;
}

QRgb grey(int v)
{
    return qRgb(v, v, v) & 0x00FFFFFFu;
}

bool samePixels(const PicturePtr& a, const PicturePtr& b)
{
    // Bringing both to one format compares colours and not storage, so a 16-bit result can be held
    // against a 32-bit one. Pictures of different sizes come out as unequal.
    return a->image().convertToFormat(QImage::Format_RGB32) == b->image().convertToFormat(QImage::Format_RGB32);
}

struct IdentityCase {
    const char* name;
    std::function<Filtered(const PicturePtr&)> effect;
};

TEST(GraphicsMethodsTest, EveryEffectAtItsNoChangeAmountReturnsTheObjectPassedIn)
{
    const int depth = GraphicsMethods::MainScreenDepth;
    // The amount that changes nothing is 0 for all but pixellize, where it is 1: blocks of one
    // pixel.
    const IdentityCase cases[] = {
        {"fracture 0", [&](auto& p) { return GraphicsMethods::wfxFracture(p, 0, depth); }},
        {"blur 0", [&](auto& p) { return GraphicsMethods::wfxBlur(p, 0, depth); }},
        {"darken 0", [&](auto& p) { return GraphicsMethods::wfxDarken(p, 0, depth); }},
        {"pixellize 1", [&](auto& p) { return GraphicsMethods::wfxPixellize(p, 1, depth); }},
        {"noise 0", [&](auto& p) { return GraphicsMethods::wfxNoise(p, 0); }},
        {"bevel 0", [&](auto& p) { return GraphicsMethods::wfxBevel(p, 0, depth); }},
    };
    for (const auto& c : cases) {
        auto input = painted(7, 5, [](int x, int y) { return qRgb(x * 30, y * 40, 9); });
        const Filtered result = c.effect(input);
        // Compares the pointers, not the pixels. A caller can tell from the same object that
        // nothing was done, so an equal copy would be wrong.
        EXPECT_EQ(result.valueOr(nullptr), input) << c.name;
        EXPECT_TRUE(result.problem().message.isEmpty()) << c.name;
    }
}

TEST(GraphicsMethodsTest, EffectsLeaveTheirInputAloneAndMakeANewPictureOfTheDepth)
{
    auto input = painted(12, 9, [](int x, int y) { return qRgb(x * 20, y * 25, (x * y) % 256); });
    // A deep copy from before the effects ran. Comparing with input itself would prove nothing, as
    // a changed input would still equal itself.
    const PicturePtr before = input->clone();
    const PicturePtr results[] = {
        made(GraphicsMethods::wfxFracture(input, 4, 16)),   made(GraphicsMethods::wfxBlur(input, 2, 16)),
        made(GraphicsMethods::wfxPixellize(input, 2, 16)),  made(GraphicsMethods::wfxBevel(input, 2, 16)),
    };
    for (const PicturePtr& result : results) {
        ASSERT_NE(result, input);
        EXPECT_EQ(result->Depth(), 16);
        EXPECT_EQ(result->Width(), 12);
        EXPECT_EQ(result->Height(), 9);
    }
    // These two take no depth and give 32 bits.
    EXPECT_EQ(made(GraphicsMethods::wfxGrayscale(input))->Depth(), 32);
    EXPECT_EQ(made(GraphicsMethods::wfxNoise(input, 3))->Depth(), 32);
    EXPECT_TRUE(samePixels(input, before));
}

TEST(GraphicsMethodsTest, AMissingPictureIsReportedAndComesBack)
{
    // The effects report a missing picture as a problem in the result. TilePicture and
    // DuplicatePicture throw NilObjectException for the same mistake.
    const Filtered result = GraphicsMethods::wfxBlur(nullptr, 3, 32);
    EXPECT_EQ(result.valueOr(nullptr), nullptr);
    EXPECT_EQ(result.problem().message, "An unexpected error occured while trying to complete the graphics filter.");
    EXPECT_EQ(result.problem().explanation, "Please allocate more memory to Viririv and try again.");
}

TEST(GraphicsMethodsTest, GrayscaleAveragesTheComponentsIntoANewPicture)
{
    auto input = plain(2, 2, qRgb(30, 60, 90));
    input->setPixel(1, 1, qRgb(1, 1, 2)); // 4 / 3 truncates to 1
    const PicturePtr result = made(GraphicsMethods::wfxGrayscale(input));
    EXPECT_EQ(at(result, 0, 0), grey(60));
    EXPECT_EQ(at(result, 1, 1), grey(1));

    auto alreadyGrey = plain(3, 3, qRgb(80, 80, 80));
    const PicturePtr again = made(GraphicsMethods::wfxGrayscale(alreadyGrey));
    // Even a picture that is grey already gives a new object, unlike the effects at their
    // no-change amount.
    EXPECT_NE(again, alreadyGrey);
    EXPECT_TRUE(samePixels(again, alreadyGrey));
}

TEST(GraphicsMethodsTest, PicturesOfOtherPixelFormatsAreConvertedFirst)
{
    auto input = plain(5, 4, qRgb(30, 60, 90));
    // This format packs a pixel into three bytes, so code that read the rows as 32-bit pixels
    // would get wrong colours.
    input->image() = input->image().convertToFormat(QImage::Format_RGB888);
    // (4, 3) is the last pixel, where errors in the step between pixels or rows have added up the
    // most.
    EXPECT_EQ(at(made(GraphicsMethods::wfxGrayscale(input)), 4, 3), grey(60));
    EXPECT_EQ(at(made(GraphicsMethods::wfxBlur(input, 3, 32)), 4, 3), qRgb(30, 60, 90) & 0xFFFFFFu);
}

TEST(GraphicsMethodsTest, MaskedPicturesAreReadAsDrawnOnWhite)
{
    auto input = plain(2, 1, qRgb(0, 0, 0));
    // White in the mask means transparent. Pixel 0 is left as the new mask has it and must stay
    // black, while pixel 1 must read as the white paper behind it.
    input->ensureMask()->setPixel(1, 0, qRgb(255, 255, 255)); // pixel 1 transparent
    const PicturePtr result = made(GraphicsMethods::wfxGrayscale(input));
    EXPECT_EQ(at(result, 0, 0), grey(0));
    EXPECT_EQ(at(result, 1, 0), grey(255));

    auto clear = plain(2, 1, qRgb(0, 0, 0));
    // Here the alpha value alone makes the pixel transparent, with no mask involved. It must give
    // the same white as the mask did above.
    clear->image().setPixel(1, 0, qRgba(0, 0, 0, 0)); // transparent pixels of an imported image
    const PicturePtr fromClear = made(GraphicsMethods::wfxGrayscale(clear));
    EXPECT_EQ(at(fromClear, 0, 0), grey(0));
    EXPECT_EQ(at(fromClear, 1, 0), grey(255));
}

TEST(GraphicsMethodsTest, BlurOfOneAveragesTheBlockWhoseBottomRightPixelItIs)
{
    // Red values 0 1 3 / 5 7 10.
    const int red[2][3] = {{0, 1, 3}, {5, 7, 10}};
    auto input = painted(3, 2, [&](int x, int y) { return qRgb(red[y][x], 0, 200); });
    // Amount 1 gives a window two pixels wide and high that starts one pixel left of and above the
    // target. At the edges the start is held at 0, which is why columns 0 and 1 share a block.
    // Green and blue are the same everywhere and must come out unchanged.
    const PicturePtr result = made(GraphicsMethods::wfxBlur(input, 1, 32));
    struct {
        int x, y, red;
    } expected[] = {
        {0, 0, 3},  // (0+1+5+7)/4, the block (0,0)-(1,1)
        {1, 0, 3},  // the same block: the top edge moves the block down
        {2, 0, 5},  // (1+3+7+10)/4 = 5.25
        {0, 1, 3},
        {2, 1, 5},
    };
    for (const auto& e : expected)
        EXPECT_EQ(at(result, e.x, e.y), qRgb(e.red, 0, 200) & 0xFFFFFFu) << e.x << "," << e.y;
}

TEST(GraphicsMethodsTest, BlurCutsItsWindowAtTheRightAndBottomEdges)
{
    // Columns 0..3 red 0, 40, 80, 120; amount 2 gives windows of 4.
    auto input = painted(4, 1, [](int x, int) { return qRgb(40 * x, 0, 0); });
    // The window starts at x - 2, held at 0, and is 4 wide. For x = 2 that is columns 0 to 3: 240
    // / 4 = 60. For x = 3 it starts at 1 and has three columns left: (40 + 80 + 120) / 3 = 80. The
    // sum is divided by the pixels really in the window, not by 4.
    const PicturePtr result = made(GraphicsMethods::wfxBlur(input, 2, 32));
    EXPECT_EQ(qRed(result->Pixel(0, 0)), 60); // 0..3
    EXPECT_EQ(qRed(result->Pixel(2, 0)), 60); // 0..3
    EXPECT_EQ(qRed(result->Pixel(3, 0)), 80); // 1..3, cut at the edge
    // An amount far beyond the picture averages all of it.
    const PicturePtr wide = made(GraphicsMethods::wfxBlur(input, 1000000, 32));
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(qRed(wide->Pixel(x, 0)), 60);
}

TEST(GraphicsMethodsTest, BlurTruncatesTheExactAverageOfEveryWindow)
{
    // Noise, so that every window has its own remainder; amount 200 gives
    // windows of more than 65536 pixels.
    uint32_t seed = 99;
    auto input = painted(300, 260, [&](int, int) {
        // A fixed seed gives the same picture on every run, so a failure can be repeated. The
        // unsigned product wraps round, which the language defines. The colours are taken from the
        // upper bits, since the low bits of such a generator repeat after a short cycle.
        seed = seed * 1103515245u + 12345u;
        return qRgb((seed >> 24) & 255, (seed >> 16) & 255, (seed >> 8) & 255);
    });
    // The second method: the table gives the average of a whole rectangle from sums, without the
    // steps blur takes, so both are unlikely to share a mistake.
    const SummedAreaTable sums(input->image());
    for (int amount : {1, 5, 64, 200}) {
        const PicturePtr result = made(GraphicsMethods::wfxBlur(input, amount, 32));
        for (int y = 0; y < 260; ++y)
            for (int x = 0; x < 300; ++x) {
                // The window as blur is expected to cut it. For amount 200 at x = 250, left is 50
                // and the width min(400, 250) = 250. At x = 0 the full width of 300 fits, and with
                // 260 rows that makes 78000 pixels.
                const int left = std::max(x - amount, 0);
                const int top = std::max(y - amount, 0);
                const QRgb expected =
                    sums.average(left, top, left + std::min(2 * amount, 300 - left), top + std::min(2 * amount, 260 - top));
                // Stops at the first wrong pixel; going on could print tens of thousands of lines.
                ASSERT_EQ(at(result, x, y), expected & 0xFFFFFFu) << "amount " << amount << " at " << x << "," << y;
            }
    }
}

TEST(GraphicsMethodsTest, BlurTruncatesAnAverageJustShortOfAWholeNumber)
{
    // White but for one component one below: every window that holds it
    // averages just under 255 and must give 254. The amounts reach the
    // largest windows on either side of 8192 pixels, and far past them.
    auto input = plain(100, 100);
    input->setPixel(50, 50, qRgb(254, 255, 255));
    // Full windows are 2 x amount each way: 45 gives 90 x 90 = 8100 pixels and 46 gives 92 x 92 =
    // 8464. In a window of 8464 the red average is 255 - 1/8464, so rounding, or a slightly
    // inexact division, would give 255.
    for (int amount : {1, 45, 46, 49}) {
        const PicturePtr result = made(GraphicsMethods::wfxBlur(input, amount, 32));
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const int left = std::max(x - amount, 0);
                const int top = std::max(y - amount, 0);
                // True when the window covers the pixel (50, 50). Its right and bottom ends are
                // not part of it, hence the strict comparison on that side.
                const bool holds = left <= 50 && 50 < left + std::min(2 * amount, 100 - left) && top <= 50
                    && 50 < top + std::min(2 * amount, 100 - top);
                ASSERT_EQ(qRed(at(result, x, y)), holds ? 254 : 255) << "amount " << amount << " at " << x << "," << y;
            }
    }
}

// One pixel to look at after a bevel of the given amount. The value is a grey level, the same for
// all three components.
struct BevelCase {
    int amount;
    int x, y;
    int value;
};

TEST(GraphicsMethodsTest, BevelShadesTheEdgesWithGrowingPens)
{
    // Each line mixes a pen colour, 225 for top and left and 30 for bottom and right, with what is
    // there, and the result is cut to a whole number. Corners are mixed twice: (12*225 + 4*232) /
    // 16 = 226 at the top left, (12*30 + 4*232) / 16 = 80 at the top right. The order shows at the
    // bottom left, where drawing the bottom line first and the left one over it would give 190.
    const BevelCase cases[] = {
        // Amount 1: pen 12 of 16 on the outer row and column of each edge.
        {1, 40, 40, 255},  // inside: untouched
        {1, 40, 0, 232},   // top: (12*225 + 4*255) / 16
        {1, 0, 40, 232},   // left
        {1, 0, 0, 226},    // top, then left over it
        {1, 40, 79, 86},   // bottom: (12*30 + 4*255) / 16
        {1, 79, 40, 86},   // right
        {1, 79, 0, 80},    // top, then right
        {1, 0, 79, 80},    // left, then bottom
        {1, 40, 1, 255},   // one line per edge only
        // Amount 3: pens 4, 8 and 12 from the outer row inwards.
        {3, 40, 0, 247},
        {3, 40, 1, 240},
        {3, 40, 2, 232},
        {3, 40, 3, 255},
        {3, 40, 79, 198},  // (4*30 + 12*255) / 16
        {3, 40, 78, 142},
        {3, 40, 77, 86},
        // Amount 30: pens 0 (no line), 0, 1, ...
        {30, 40, 0, 255},
        {30, 40, 1, 255},
        {30, 40, 2, 253},  // (225 + 15*255) / 16
    };
    for (const BevelCase& c : cases) {
        // A new white picture for each case, so no shading adds up. At 80 pixels, column 40 lies
        // outside the side edges even for amount 30, and the top rows can be read there by
        // themselves.
        const PicturePtr result = made(GraphicsMethods::wfxBevel(plain(80, 80), c.amount, 32));
        EXPECT_EQ(at(result, c.x, c.y), grey(c.value)) << "amount " << c.amount << " at " << c.x << "," << c.y;
    }
}

TEST(GraphicsMethodsTest, PixellizeGoesThroughASmallPictureOfWholeBlocks)
{
    // 10 / 3 gives a 3 by 3 picture: blocks of 3, 4 and 3 pixels each way.
    auto input = painted(10, 10, [](int x, int y) { return qRgb(20 * x, 20 * y, 0); });
    const PicturePtr result = made(GraphicsMethods::wfxPixellize(input, 3, 32));
    // Each value is the average of its block. With 20 per column, columns 0 to 2 give (0 + 20 +
    // 40) / 3 = 20, columns 3 to 6 give (60 + 80 + 100 + 120) / 4 = 90, and columns 7 to 9 give
    // 160.
    const int block[10] = {20, 20, 20, 90, 90, 90, 90, 160, 160, 160};
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(at(result, x, y), qRgb(block[x], block[y], 0) & 0xFFFFFFu) << x << "," << y;
}

TEST(GraphicsMethodsTest, PixellizeWithoutRoomForABlockReturnsTheInput)
{
    auto input = plain(10, 6);
    // For 7 the width still has room (10 / 7 = 1) but the height does not (6 / 7 = 0), so one side
    // is enough to stop it. 0 and -4 must be caught before anything is divided by them.
    for (int amount : {7, 11, 1000, 0, -4}) {
        const Filtered result = GraphicsMethods::wfxPixellize(input, amount, 32);
        EXPECT_EQ(result.valueOr(nullptr), input) << amount;
        EXPECT_TRUE(result.problem().message.isEmpty());
    }
}

TEST(GraphicsMethodsTest, FractureEndsEvenWhenEveryStepComesToZero)
{
    auto input = painted(30, 20, [](int x, int y) { return qRgb(x * 8, y * 12, 50); });
    // The last argument stands in for the random source. With 0 every time a step has no length,
    // so a loop that waited for the steps to reach the edge would never end.
    const PicturePtr still = made(GraphicsMethods::wfxFracture(input, 8, 32, [] { return 0.0; }));
    ASSERT_NE(still, input);
    EXPECT_TRUE(samePixels(still, input)); // every piece came to zero size

    // Pieces come from the input only, so a plain picture stays plain.
    auto flat = plain(40, 30, qRgb(10, 20, 30));
    // Runs through all ten tenths before it repeats, starting 0, 0.7, 0.4, 0.1, so small and large
    // steps both occur.
    int calls = 0;
    const PicturePtr broken = made(GraphicsMethods::wfxFracture(flat, 16, 32, [&] {
        return double((calls++ * 7) % 10) / 10;
    }));
    // A flat picture would also come out unchanged if nothing were done, so this count shows that
    // the effect did draw its numbers.
    EXPECT_GT(calls, 7);
    EXPECT_TRUE(samePixels(broken, flat));

    // Amounts at the ends of the range.
    EXPECT_EQ(made(GraphicsMethods::wfxFracture(input, -100, 32, [] { return 0.5; })), input);
    // The largest int: the effect must still come to an end and keep to the picture.
    const PicturePtr huge = made(GraphicsMethods::wfxFracture(flat, 2147483647, 32, [] { return 0.5; }));
    EXPECT_TRUE(samePixels(huge, flat));
}

TEST(GraphicsMethodsTest, FractureMovesPiecesOfTheInput)
{
    auto input = painted(40, 30, [](int x, int y) { return qRgb(x * 6, y * 8, 0); });
    // The source alternates, beginning with 0.3 and then 0.9, so the steps differ and have a
    // length. The check says just that something moved, not where to.
    double r = 0.9;
    const PicturePtr result = made(GraphicsMethods::wfxFracture(input, 10, 32, [&] {
        r = r > 0.5 ? 0.3 : 0.9;
        return r;
    }));
    EXPECT_FALSE(samePixels(result, input));
}

TEST(GraphicsMethodsTest, NoiseMovesEachComponentAndHoldsItInRange)
{
    // One component near each end of the range and one in the middle, so a single picture shows
    // both limits and a free move.
    auto input = plain(3, 2, qRgb(10, 128, 250));
    // r = 0.5 moves nothing; amount 128 (c = 2040) and r at 0 or near 1 push
    // every component far past the ends of the range.
    EXPECT_TRUE(samePixels(made(GraphicsMethods::wfxNoise(input, 16, [] { return 0.5; })), input));
    EXPECT_EQ(at(made(GraphicsMethods::wfxNoise(input, 128, [] { return 0.0; })), 2, 1), grey(0));
    EXPECT_EQ(at(made(GraphicsMethods::wfxNoise(input, 128, [] { return 0.99; })), 2, 1), grey(255));
    // Amount 8: c = 127, r = 0.75 moves by int(95.25 - 63.5) = 31.
    EXPECT_EQ(at(made(GraphicsMethods::wfxNoise(input, 8, [] { return 0.75; })), 0, 0),
              qRgb(41, 159, 255) & 0xFFFFFFu);
}

TEST(GraphicsMethodsTest, TilePictureCoversTheResultWithCopiesFromTheOffset)
{
    auto tile = painted(10, 10, [](int x, int y) { return qRgb(x * 10, y * 10, 77); });
    struct {
        // No offset, one inside the tile, and a pair with one value below 0 and one beyond the
        // tile's size.
        int offsetX, offsetY;
    } offsets[] = {{0, 0}, {3, 4}, {-2, 15}};
    for (const auto& o : offsets) {
        // 25 by 15 is no multiple of the tile, so the copies at the right and bottom have to be
        // cut.
        const PicturePtr result = GraphicsMethods::TilePicture(tile, 0, 0, 25, 15, o.offsetX, o.offsetY);
        ASSERT_EQ(result->Width(), 25);
        ASSERT_EQ(result->Height(), 15);
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 25; ++x) {
                // In C++ the remainder of a negative number is negative or zero, so 10 is added
                // before taking it again. With offset -2, x = 0 gives -2, then 8: the result
                // starts at column 8 of the tile. An offset of 15 starts at row 5.
                const int tx = ((x + o.offsetX) % 10 + 10) % 10;
                const int ty = ((y + o.offsetY) % 10 + 10) % 10;
                ASSERT_EQ(at(result, x, y), at(tile, tx, ty)) << x << "," << y << " offset " << o.offsetX;
            }
    }
}

TEST(GraphicsMethodsTest, TilePictureOfAnEmptyTileReturnsTheTile)
{
    auto tile = plain(4, 4);
    // An empty image has width and height 0, so stepping across the result by the tile's size
    // would never get anywhere.
    tile->image() = QImage();
    EXPECT_EQ(GraphicsMethods::TilePicture(tile, 0, 0, 20, 20, 0, 0), tile);
    EXPECT_THROW(GraphicsMethods::TilePicture(nullptr, 0, 0, 20, 20, 0, 0), NilObjectException);
}

TEST(GraphicsMethodsTest, MyInvertChangesOnlyTheRectangleAndTwiceRestores)
{
    auto original = painted(3, 2, [](int x, int y) { return qRgb(x * 50, y * 90, 7); });
    // MyInvert works on the picture it is given and returns no new one, unlike the effects, so the
    // original is kept apart.
    auto picture = original->clone();
    GraphicsMethods::MyInvert(picture, 0, 0, 3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(at(picture, x, y), qRgb(255 - x * 50, 255 - y * 90, 248) & 0xFFFFFFu);
    GraphicsMethods::MyInvert(picture, 0, 0, 3, 2);
    EXPECT_TRUE(samePixels(picture, original));

    // The picture is back to the original here, so the two calls below start from known pixels.
    // Their rectangles do not overlap; a pixel in both would be inverted twice and look untouched.
    GraphicsMethods::MyInvert(picture, 1, 1, 1, 1);
    GraphicsMethods::MyInvert(picture, 2, -5, 10, 6); // clipped to column 2, row 0
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const bool inverted = (x == 1 && y == 1) || (x == 2 && y == 0);
            const QRgb was = at(original, x, y);
            // Inverting the masked value sets its top byte, so it is masked again to match what
            // at() returns.
            EXPECT_EQ(at(picture, x, y), inverted ? (~was & 0xFFFFFFu) : was) << x << "," << y;
        }
}

TEST(GraphicsMethodsTest, DuplicatePictureIsANewCopyDrawnOnWhite)
{
    auto input = plain(3, 2, qRgb(1, 2, 3));
    // The mask hides one pixel. The copy has no mask to say so and must show white there.
    input->ensureMask()->setPixel(2, 1, qRgb(255, 255, 255));
    const PicturePtr copy = GraphicsMethods::DuplicatePicture(input);
    ASSERT_NE(copy, input);
    EXPECT_FALSE(copy->hasMask());
    EXPECT_EQ(at(copy, 0, 0), qRgb(1, 2, 3) & 0xFFFFFFu);
    EXPECT_EQ(at(copy, 2, 1), grey(255));
    EXPECT_THROW(GraphicsMethods::DuplicatePicture(nullptr), NilObjectException);
}

TEST(GraphicsMethodsTest, StringHeightDependsOnTheFontAndSizeOnly)
{
    // Font heights differ between systems, and the named font may be replaced by another. The test
    // therefore compares heights with each other and expects no fixed number.
    const int small = GraphicsMethods::StringHeight(QStringLiteral("Monaco"), 9);
    EXPECT_GT(small, 0);
    EXPECT_EQ(GraphicsMethods::StringHeight(QStringLiteral("Monaco"), 9), small);
    EXPECT_GT(GraphicsMethods::StringHeight(QStringLiteral("Monaco"), 36), small);
}

} // namespace
