#include "editor/paint/filler.h"
#include "framework/core/runtimeexception.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>

namespace {

const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);

PicturePtr painted(int width, int height, const std::function<bool(int, int)>& white)
{
    auto picture = Picture::create(width, height);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture->image().scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = white(x, y) ? White.rgb() : Black.rgb();
    }
    return picture;
}

// Fills from the seed with red over white, as the paint bucket does, and
// checks every pixel: red exactly where expected, the old colour elsewhere.
::testing::AssertionResult fillsExactly(const PicturePtr& picture, int x, int y,
                                        const std::function<bool(int, int)>& filled)
{
    const QImage before = picture->image().copy();
    Filler().Fill(x, y, Red, White, picture);
    for (int py = 0; py < picture->Height(); ++py)
        for (int px = 0; px < picture->Width(); ++px) {
            const QRgb expected = filled(px, py) ? Red.rgb() : before.pixel(px, py);
            if ((picture->Pixel(px, py) & 0xFFFFFFu) != (expected & 0xFFFFFFu))
                return ::testing::AssertionFailure() << "pixel " << px << "," << py;
        }
    return ::testing::AssertionSuccess();
}

TEST(FillerTest, SeedsOutsideThePictureOrNotOfTheOldColourChangeNothing)
{
    struct {
        int x, y;
        QColor newColour, oldColour;
    } cases[] = {
        {-1, 0, Red, White}, {5, 0, Red, White},   {0, 4, Red, White}, {0, -1, Red, White},
        {2, 2, Red, Black},  // the seed is not the old colour
        {2, 2, White, White}, // the new colour is already there
    };
    for (const auto& c : cases) {
        auto picture = painted(5, 4, [](int, int) { return true; });
        const QImage before = picture->image().copy();
        Filler().Fill(c.x, c.y, c.newColour, c.oldColour, picture);
        EXPECT_EQ(picture->image(), before) << c.x << "," << c.y;
    }
}

TEST(FillerTest, DiagonalNeighboursDoNotConnect)
{
    auto board = painted(6, 5, [](int x, int y) { return (x + y) % 2 == 0; });
    EXPECT_TRUE(fillsExactly(board, 2, 2, [](int x, int y) { return x == 2 && y == 2; }));
}

TEST(FillerTest, ARegionTouchingEveryEdgeFillsUpToTheEdges)
{
    // A black ring from (2,2) to (6,5) keeps its white inside apart.
    auto ring = [](int x, int y) { return x >= 2 && x <= 6 && y >= 2 && y <= 5 && (x == 2 || x == 6 || y == 2 || y == 5); };
    auto inside = [](int x, int y) { return x > 2 && x < 6 && y > 2 && y < 5; };
    auto picture = painted(9, 8, [&](int x, int y) { return !ring(x, y); });
    EXPECT_TRUE(fillsExactly(picture, 8, 7, [&](int x, int y) { return !ring(x, y) && !inside(x, y); }));
}

TEST(FillerTest, APictureOneRowHighFillsTheRunThroughTheSeed)
{
    auto picture = painted(10, 1, [](int x, int) { return x != 2 && x != 7; });
    EXPECT_TRUE(fillsExactly(picture, 4, 0, [](int x, int) { return x > 2 && x < 7; }));
}

TEST(FillerTest, AComb600WideFillsEveryReachablePixel)
{
    // Row 0 and the even columns of rows 1 to 20: more pending segments than
    // any small fixed stack holds.
    auto comb = [](int x, int y) { return y == 0 || x % 2 == 0; };
    auto picture = painted(600, 21, comb);
    EXPECT_TRUE(fillsExactly(picture, 0, 0, comb));
}

TEST(FillerTest, ASpiralMazeOf4096SquareFillsAllOfItsPath)
{
    const int n = 4096;
    auto picture = Picture::create(n, n);
    QImage& image = picture->image();
    image.fill(Black.rgb());
    auto carve = [&](int x, int y) { image.setPixel(x, y, White.rgb()); };
    int left = 0, top = 0, right = n - 1, bottom = n - 1;
    while (left <= right && top <= bottom) {
        for (int x = std::max(left - 2, 0); x <= right; ++x) // from the last left column
            carve(x, top);
        for (int y = top; y <= bottom; ++y)
            carve(right, y);
        for (int x = right; x >= left; --x)
            carve(x, bottom);
        top += 2;
        for (int y = bottom; y >= top; --y)
            carve(left, y);
        left += 2;
        right -= 2;
        bottom -= 2;
    }
    const QImage maze = image.copy();
    Filler().Fill(0, 0, Red, White, picture);
    int64_t stillWhite = 0, filled = 0, path = 0;
    for (int y = 0; y < n; ++y) {
        const auto* now = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* was = reinterpret_cast<const QRgb*>(maze.constScanLine(y));
        for (int x = 0; x < n; ++x) {
            path += was[x] == White.rgb();
            filled += now[x] == Red.rgb();
            stillWhite += now[x] == White.rgb();
        }
    }
    EXPECT_GT(path, int64_t(n) * n / 3);
    EXPECT_EQ(filled, path);
    EXPECT_EQ(stillWhite, 0);
}

TEST(FillerTest, PicturesOfAnotherFormatAreConvertedFirst)
{
    auto picture = painted(7, 3, [](int x, int) { return x != 3; });
    picture->image() = picture->image().convertToFormat(QImage::Format_Mono);
    Filler().Fill(0, 1, Red, White, picture);
    EXPECT_EQ(picture->image().format(), QImage::Format_ARGB32);
    EXPECT_EQ(picture->Pixel(2, 2) & 0xFFFFFFu, Red.rgb() & 0xFFFFFFu);
    EXPECT_EQ(picture->Pixel(3, 0) & 0xFFFFFFu, 0u);
    EXPECT_EQ(picture->Pixel(4, 0) & 0xFFFFFFu, 0xFFFFFFu);
}

TEST(FillerTest, AMissingPictureRaisesNilObject)
{
    EXPECT_THROW(Filler().Fill(0, 0, Red, White, nullptr), NilObjectException);
}

} // namespace
