#include "media/manager/tabbar.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class OpenTabBar : public TabBar {
public:
    using TabBar::scrap;
};

// A press at x on a 212-pixel bar whose left (0) or right (1) segment is
// selected: the selection after it and whether Change was raised.
TEST(TabBar, PressesTable)
{
    const struct {
        int selected;
        int x;
        int after;
        bool change;
    } cases[] = {
        {0, 150, 1, true},  {0, 107, 1, true},  {0, 106, 0, false}, {0, 5, 0, false},
        {1, 5, 0, true},    {1, 106, 0, true},  {1, 107, 1, false}, {1, 200, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.selected) + " pressed at " + std::to_string(c.x));
        TabBar bar;
        bar.resize(212, TabBar::BarHeight);
        bar.open();
        bar.Selected = c.selected;
        QSignalSpy changes(&bar, &TabBar::Change);
        QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(c.x, 10));
        EXPECT_EQ(bar.Selected, c.after);
        EXPECT_EQ(changes.count(), c.change ? 1 : 0);
    }
}

// Open is raised before the off-screen picture exists, so the holder's
// texts are there for the first drawing.
TEST(TabBar, OpenRaisedBeforeThePictureIsMade)
{
    OpenTabBar bar;
    bar.resize(212, TabBar::BarHeight);
    bool pictureBefore = true;
    QObject::connect(&bar, &TabBar::Open, [&] { pictureBefore = !bar.scrap.isNull(); });
    bar.open();
    EXPECT_FALSE(pictureBefore);
    EXPECT_EQ(bar.scrap.size(), QSize(212, TabBar::BarHeight));
}

// The selected half is drawn in blue: pressing the other half swaps the
// colours of the two bodies; widening the bar makes its picture anew.
TEST(TabBar, SelectedHalfDrawnBlueAndPictureFollowsWidth)
{
    OpenTabBar bar;
    bar.resize(212, TabBar::BarHeight);
    bar.open();
    bar.Draw();
    const QRgb leftBefore = bar.scrap.pixel(50, 2);
    const QRgb rightBefore = bar.scrap.pixel(160, 2);
    EXPECT_NE(leftBefore, rightBefore);
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(160, 10));
    EXPECT_EQ(bar.scrap.pixel(50, 2), rightBefore);
    EXPECT_EQ(bar.scrap.pixel(160, 2), leftBefore);

    bar.resize(300, TabBar::BarHeight);
    bar.Draw();
    EXPECT_EQ(bar.scrap.width(), 300);
    EXPECT_EQ(bar.scrap.pixel(260, 2), leftBefore);
}

} // namespace
