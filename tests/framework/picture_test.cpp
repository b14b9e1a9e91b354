#include "framework/graphics/graphics.h"
#include "framework/graphics/picture.h"

#include <gtest/gtest.h>

namespace {
constexpr QRgb white = 0xFFFFFFFFu;
constexpr QRgb black = 0xFF000000u;

TEST(PictureTest, NewPictureIsWhiteAndOpaque)
{
    Picture picture(4, 3);
    EXPECT_EQ(picture.Width(), 4);
    EXPECT_EQ(picture.Height(), 3);
    EXPECT_EQ(picture.image().format(), QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(picture.Pixel(x, y), white);
    EXPECT_FALSE(picture.hasMask());
}

TEST(PictureTest, PixelsOutsideArePassedOver)
{
    Picture picture(2, 2);
    picture.setPixel(1, 0, qRgb(10, 20, 30));
    picture.setPixel(5, 5, qRgb(1, 2, 3));
    EXPECT_EQ(picture.Pixel(1, 0), qRgb(10, 20, 30));
    EXPECT_EQ(picture.Pixel(-1, 0), black);
}

TEST(PictureTest, MaskMadeForAPictureIsFullyOpaque)
{
    auto picture = Picture::create(3, 2);
    auto mask = picture->ensureMask();
    EXPECT_EQ(picture->ensureMask(), mask);
    EXPECT_EQ(mask->Width(), 3);
    EXPECT_EQ(mask->Pixel(2, 1), black);
    EXPECT_EQ(qAlpha(picture->composited().pixel(2, 1)), 255);
}

TEST(PictureTest, CompositingAppliesMaskAndTransparentWhite)
{
    auto picture = Picture::create(3, 1);
    picture->setPixel(0, 0, qRgb(200, 0, 0));
    picture->setPixel(1, 0, qRgb(0, 200, 0));
    auto mask = picture->ensureMask();
    mask->setPixel(1, 0, qRgb(255, 255, 255));
    mask->setPixel(0, 0, qRgb(128, 128, 128));
    QImage drawn = picture->composited();
    EXPECT_EQ(qAlpha(drawn.pixel(0, 0)), 127);
    EXPECT_EQ(qAlpha(drawn.pixel(1, 0)), 0);
    EXPECT_EQ(qAlpha(drawn.pixel(2, 0)), 255); // white, but Transparent is off
    picture->Transparent = 1;
    EXPECT_EQ(qAlpha(picture->composited().pixel(2, 0)), 0);
}

TEST(PictureTest, SharedPointersShareOnePictureAndCloneCopies)
{
    auto picture = Picture::create(2, 2);
    PicturePtr alias = picture;
    alias->setPixel(0, 0, qRgb(1, 2, 3));
    EXPECT_EQ(picture->Pixel(0, 0), qRgb(1, 2, 3));
    auto copy = picture->clone();
    copy->setPixel(0, 0, qRgb(9, 9, 9));
    EXPECT_EQ(picture->Pixel(0, 0), qRgb(1, 2, 3));
}

TEST(GraphicsTest, RectanglesCoverExactlyTheirPixels)
{
    Picture picture(8, 6);
    Graphics& g = picture.graphics();
    g.ForeColor = Qt::black;
    g.DrawRect(1, 1, 5, 4); // x 1..5, y 1..4
    const char* expected[] = {
        "........",
        ".#####..",
        ".#...#..",
        ".#...#..",
        ".#####..",
        "........",
    };
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(picture.Pixel(x, y) == black, expected[y][x] == '#') << x << "," << y;
}

TEST(GraphicsTest, WidePenHangsInsideTheFrame)
{
    Picture picture(6, 6);
    Graphics& g = picture.graphics();
    g.PenWidth = 2;
    g.PenHeight = 2;
    g.ForeColor = QColor(255, 0, 0);
    g.DrawRect(0, 0, 6, 6);
    EXPECT_EQ(picture.Pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(picture.Pixel(4, 4), qRgb(255, 0, 0));
    EXPECT_EQ(picture.Pixel(2, 2), white);
    EXPECT_EQ(picture.Pixel(3, 3), white);
}

TEST(GraphicsTest, FillRectAndOvalStayInTheirBounds)
{
    Picture picture(10, 10);
    Graphics& g = picture.graphics();
    g.oldRenderer = true;
    g.FillRect(2, 3, 3, 2);
    EXPECT_EQ(picture.Pixel(2, 3), black);
    EXPECT_EQ(picture.Pixel(4, 4), black);
    EXPECT_EQ(picture.Pixel(5, 4), white);
    EXPECT_EQ(picture.Pixel(4, 5), white);
    Picture oval(10, 10);
    oval.graphics().oldRenderer = true;
    oval.graphics().FillOval(0, 0, 10, 10);
    EXPECT_EQ(oval.Pixel(5, 5), black);
    EXPECT_EQ(oval.Pixel(0, 0), white);
    EXPECT_EQ(oval.Pixel(9, 9), white);
}

TEST(GraphicsTest, OnePixelLineCoversBothEnds)
{
    Picture picture(5, 5);
    picture.graphics().oldRenderer = true;
    picture.graphics().DrawLine(0, 2, 4, 2);
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(picture.Pixel(x, 2), black) << x;
    EXPECT_EQ(picture.Pixel(2, 1), white);
}

TEST(GraphicsTest, DrawPictureGoesThroughTheMask)
{
    Picture target(2, 1);
    auto source = Picture::create(2, 1);
    source->image().fill(qRgb(0, 0, 255));
    source->ensureMask()->setPixel(1, 0, qRgb(255, 255, 255));
    target.graphics().DrawPicture(*source, 0, 0);
    EXPECT_EQ(target.Pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(target.Pixel(1, 0), white);
}

TEST(GraphicsTest, TextMeasureGrowsWithText)
{
    Picture picture(1, 1);
    Graphics& g = picture.graphics();
    g.TextFont = QStringLiteral("Geneva");
    g.TextSize = 12;
    EXPECT_GT(g.StringWidth(QStringLiteral("WWWW")), g.StringWidth(QStringLiteral("W")));
    EXPECT_GT(g.StringHeight(QStringLiteral("Tg"), 999), 0);
    EXPECT_GT(g.StringHeight(QStringLiteral("word word word word"), 20), g.StringHeight(QStringLiteral("word"), 20));
}
}
