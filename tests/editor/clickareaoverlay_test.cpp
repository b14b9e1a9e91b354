#include "editor/card/clickareaoverlay.h"

#include "framework/graphics/picture.h"
#include "model/project/qvcard.h"

#include <gtest/gtest.h>

namespace {
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kInside = qRgb(35, 35, 35);
const QRgb kOutline = qRgb(98, 98, 98);
const QRgb kRing = qRgb(0, 120, 215);

QVClickAreaPtr addArea(QVCard& card, int left, int top, int width, int height)
{
    auto area = std::make_shared<QVClickArea>();
    area->left = left;
    area->top = top;
    area->width = width;
    area->height = height;
    card.ClickAreas.append(area);
    area->clicknum = card.ClickAreaCount();
    return area;
}

struct Overlay : ::testing::Test {
    QVCard card;
    PicturePtr scratch = Picture::create(80, 60);
    PicturePtr picture = Picture::create(40, 30);
    PicturePtr fill = Picture::create(1, 1);

    void SetUp() override
    {
        picture->image().fill(qRgb(200, 0, 0));
        fill->image().fill(kInside);
    }
    void draw(const QVClickArea* selected, bool optionDown)
    {
        ClickAreaOverlay::draw(*scratch, *picture, card, selected, optionDown, QColor(kRing), *fill);
    }
    QRgb at(int x, int y) const { return scratch->Pixel(x, y); }
};
}

TEST(ClickAreaOverlay, ShownForTheClickAreaToolsOnly)
{
    for (const char* tool : {"cla", "claMov", "claRsz"})
        EXPECT_TRUE(ClickAreaOverlay::shows(QString::fromLatin1(tool))) << tool;
    for (const char* tool : {"", "cl", "txt", "graphics-line", "eye", "Cla"})
        EXPECT_FALSE(ClickAreaOverlay::shows(QString::fromLatin1(tool))) << tool;
}

TEST_F(Overlay, ScratchIsClearedBeforeASmallerPictureIsDrawn)
{
    scratch->image().fill(qRgb(0, 0, 255)); // what an earlier overlay left
    draw(nullptr, false);
    EXPECT_EQ(at(39, 29), qRgb(200, 0, 0));
    EXPECT_EQ(at(40, 29), kWhite);
    EXPECT_EQ(at(79, 59), kWhite);
}

TEST_F(Overlay, EachAreaGetsADarkInsideAndAGreyOutline)
{
    addArea(card, 30, 20, 40, 30);
    draw(nullptr, false);
    EXPECT_EQ(at(30, 20), kOutline);
    EXPECT_EQ(at(69, 49), kOutline);
    EXPECT_EQ(at(31, 21), kInside);
    EXPECT_EQ(at(68, 48), kInside); // no handle without Option
    EXPECT_EQ(at(29, 20), qRgb(200, 0, 0));
    EXPECT_EQ(at(70, 50), kWhite);
}

TEST_F(Overlay, TheSelectedAreaGetsATwoPixelRingOutsideItsOutline)
{
    addArea(card, 5, 5, 20, 20);
    const QVClickAreaPtr second = addArea(card, 40, 10, 20, 20);
    draw(second.get(), false);
    EXPECT_EQ(at(38, 10), kRing);
    EXPECT_EQ(at(39, 10), kRing);
    EXPECT_EQ(at(40, 10), kOutline);
    EXPECT_EQ(at(61, 29), kRing);
    EXPECT_EQ(at(3, 5), qRgb(200, 0, 0)); // the other area has none
    EXPECT_EQ(at(4, 5), qRgb(200, 0, 0));
}

TEST_F(Overlay, NoRingForAnAreaOfAnotherCard)
{
    addArea(card, 5, 5, 20, 20);
    QVClickArea stranger = *card.ClickAreas[1];
    draw(&stranger, false);
    EXPECT_EQ(at(3, 5), qRgb(200, 0, 0));
    EXPECT_EQ(at(4, 5), qRgb(200, 0, 0));
}

TEST_F(Overlay, OptionShowsTheResizeHandleOfEveryArea)
{
    addArea(card, 2, 2, 30, 30);
    addArea(card, 40, 2, 30, 30);
    draw(nullptr, true);
    for (int left : {2, 40}) {
        EXPECT_EQ(at(left + 25, 27), qRgb(0, 0, 0)) << left;
        EXPECT_EQ(at(left + 29, 31), qRgb(0, 0, 0)) << left; // over the outline's corner
        EXPECT_EQ(at(left + 24, 27), kInside) << left;
    }
}

TEST_F(Overlay, AreasAreNumberedInBlackByTheirPlaceInTheList)
{
    // Both a small and a large area carry a number drawn inside them.
    addArea(card, 2, 2, 12, 12)->clicknum = 7;
    addArea(card, 30, 10, 40, 40);
    draw(nullptr, false);
    const auto blackInside = [&](int l, int t, int w, int h) {
        int count = 0;
        for (int y = t + 1; y < t + h - 1; ++y)
            for (int x = l + 1; x < l + w - 1; ++x)
                count += qRed(at(x, y)) < 20 ? 1 : 0;
        return count;
    };
    EXPECT_GT(blackInside(2, 2, 12, 12), 0);
    EXPECT_GT(blackInside(30, 10, 40, 40), blackInside(2, 2, 12, 12));
}

TEST_F(Overlay, ALaterAreaCoversAnEarlierOne)
{
    addArea(card, 0, 0, 30, 30);
    addArea(card, 10, 10, 30, 30);
    draw(nullptr, false);
    EXPECT_EQ(at(29, 10), kOutline); // second area's top edge over the first area's inside
    EXPECT_EQ(at(12, 29), kInside);  // the first's outline is covered by the second's inside
}
