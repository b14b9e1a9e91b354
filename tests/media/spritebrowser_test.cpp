/*
 * Checks a scrolling grid of sprite thumbnails: its layout, scroll range, selection, double clicks
 * and scaling. The fixture links browser and scroll bar both ways: the bar's value sets the top
 * row and redraws, and drawing sets the bar's range from the sprite count. The browser is not told
 * when the sprite list changes, so tests that edit the list call Draw() before looking at the
 * result. Mouse and wheel events are sent straight to the widget, with made-up timestamps where
 * timing matters. Sprites are indexed from 1 in the project, while the selection counts from 0 and
 * is -1 for none.
 */
#include "media/sprites/spritebrowser.h"

#include "editor/card/darkhighlightcolor.h"
#include "spriteproject.h"
#include "support/openwindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>
#include <memory>

namespace {

// The browser in a window as the media palette holds it: 173 x 202 with a
// vertical bar at its right whose value drives toprow.
class SpriteBrowserTest : public SpriteProjectTest {
protected:
    // Needs the sprites in place first, as the tests read the layout straight after it. Calling it
    // again replaces the window and both spies.
    void open(int width = 173, int height = 202)
    {
        holder = std::make_unique<QWidget>();
        holder->resize(width + 16, height);
        bar = new QScrollBar(Qt::Vertical, holder.get());
        bar->setGeometry(width, 0, 16, height);
        // Only a starting range; the browser sets the real one, as the expected maximums show.
        bar->setRange(0, 2);
        browser = new SpriteBrowser(holder.get());
        browser->setDocument(&document);
        browser->setGeometry(0, 0, width, height);
        // Connected before show(), so that the browser has its bar in time for the first layout.
        QObject::connect(browser, &SpriteBrowser::Open, [this] { browser->myBar = bar; });
        QObject::connect(bar, &QScrollBar::valueChanged, [this](int value) {
            browser->toprow = value;
            browser->Draw();
        });
        changes = std::make_unique<QSignalSpy>(browser, &SpriteBrowser::SelectionChanged);
        doubles = std::make_unique<QSignalSpy>(browser, &SpriteBrowser::DoubleClicked);
        holder->show();
    }
    // Sends a bare press with no release. The caller chooses the timestamp, so double-click timing
    // is tested without waiting.
    void press(int x, int y, ulong timestamp = 1000)
    {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(x, y), browser->mapToGlobal(QPointF(x, y)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        event.setTimestamp(timestamp);
        QCoreApplication::sendEvent(browser, &event);
    }
    // A move with the left button held: Qt reports no button as the cause of a move and lists the
    // held ones separately.
    void drag(int x, int y)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(x, y), browser->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(browser, &event);
    }
    // Counts the sprites that have a thumbnail. One scrolled out of view since the window opened
    // has none, so the count shows how much was really drawn.
    int drawnThumbnails() const
    {
        int drawn = 0;
        for (const QVSpritePtr& sprite : existingWindow<MainWin>()->cardDocument().project()->Sprites)
            drawn += browser->thumbnail(sprite).isNull() ? 0 : 1;
        return drawn;
    }

    // Owns the bar and the browser as its children; both raw pointers dangle once it is reset,
    // until open() sets them again.
    std::unique_ptr<QWidget> holder;
    QScrollBar* bar = nullptr;
    SpriteBrowser* browser = nullptr;
    std::unique_ptr<QSignalSpy> changes;
    std::unique_ptr<QSignalSpy> doubles;
};

TEST_F(SpriteBrowserTest, RowsAndScrollRangeFollowTheSpriteCount)
{
    // With two sprites to a row, the total is the rows needed plus one spare, and the maximum is
    // that total less 3, never below 0. Seven sprites need 4 rows, so the total is 5 and the
    // maximum 2.
    const struct {
        int sprites;
        int totalRows;
        int maximum;
        int drawnAtTop;
        int drawnAtBottom;
    } cases[] = {
        {0, 1, 0, 0, 0}, {1, 2, 0, 1, 1}, {4, 3, 0, 4, 4}, {5, 4, 1, 4, 3}, {7, 5, 2, 4, 3}, {100, 51, 48, 4, 4},
    };
    for (const auto& c : cases) {
        withSpriteCount(c.sprites);
        open();
        EXPECT_EQ(browser->thumbnailSide(), 76);
        EXPECT_EQ(browser->SpritesPerRow(), 2);
        EXPECT_EQ(browser->SpritesPerColumn(), 3);
        EXPECT_EQ(browser->TotalRows(), c.totalRows) << c.sprites;
        EXPECT_EQ(bar->maximum(), c.maximum) << c.sprites;
        EXPECT_EQ(bar->pageStep(), 3);
        EXPECT_EQ(browser->selected, -1);
        EXPECT_EQ(drawnThumbnails(), c.drawnAtTop) << c.sprites;
        bar->setValue(bar->maximum());
        EXPECT_EQ(browser->toprow, c.maximum);
        int drawn = 0;
        // Starts at the first sprite of the top row, so thumbnails made before scrolling are not
        // counted. With 7 sprites and a maximum of 2 it covers sprites 5 to 7, hence 3.
        for (int i = 2 * c.maximum + 1; i <= c.sprites; ++i)
            drawn += browser->thumbnail(existingWindow<MainWin>()->cardDocument().project()->Sprites[i]).isNull() ? 0 : 1;
        EXPECT_EQ(drawn, c.drawnAtBottom) << c.sprites;
        holder.reset();
    }
}

TEST_F(SpriteBrowserTest, TheScrollRangeFollowsEveryChangeOfTheList)
{
    MainWin* window = withSpriteCount(1);
    open();
    EXPECT_EQ(bar->maximum(), 0);
    for (int i = 0; i < 9; ++i)
        window->cardDocument().project()->Sprites.append(solidSprite("More", 4, 4));
    browser->Draw();
    // Ten sprites fill 5 rows; one spare row makes 6, less 3 gives 3.
    EXPECT_EQ(bar->maximum(), 3);
    bar->setValue(3);
    EXPECT_EQ(browser->toprow, 3);
    // Leaves the top row far past the end of the list. The shrunken range pulls the bar back to 0,
    // and toprow has to follow.
    window->cardDocument().project()->Sprites.resize(2);
    browser->Draw();
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(browser->toprow, 0);
    EXPECT_EQ(drawnThumbnails(), 2);
}

TEST_F(SpriteBrowserTest, ClicksSelectCellsAndDropTheSelectionOutsideThem)
{
    withSpriteCount(3);
    open();
    press(100, 50); // second cell of the first row
    EXPECT_EQ(browser->selected, 1);
    EXPECT_EQ(browser->SelectedName(), QStringLiteral("S2"));
    EXPECT_EQ(changes->count(), 1);
    // The highlight fills the selected cell out to its margin and must not spill into the first
    // cell beside it.
    EXPECT_EQ(browser->picture().pixelColor(170, 1), DarkHighlightColor());
    EXPECT_EQ(browser->picture().pixelColor(84, 1), QColor(Qt::white));

    press(86, 50); // exactly on the second cell's left edge: in no cell
    EXPECT_EQ(browser->selected, -1);
    press(20, 120); // the third sprite
    EXPECT_EQ(browser->selected, 2);
    press(120, 120); // the empty half of the last row
    EXPECT_EQ(browser->selected, -1);
    // All four presses changed the selection, those that cleared it included. None is a double
    // click although they share one timestamp, because no two in a row hit the same selected
    // sprite.
    EXPECT_EQ(changes->count(), 4);
    EXPECT_EQ(doubles->count(), 0);
}

TEST_F(SpriteBrowserTest, ASecondQuickPressOnTheSelectedSpriteIsADoubleClick)
{
    withSpriteCount(2);
    open();
    const ulong interval = ulong(QApplication::doubleClickInterval());
    press(20, 20, 1000); // selects, never a double click
    // One millisecond over the interval since the selecting press, so it is too late to pair with
    // it. It does start a new pair, which the next press completes.
    press(20, 20, 1000 + interval + 1);
    EXPECT_EQ(doubles->count(), 0);
    press(20, 20, 1000 + interval + 2);
    EXPECT_EQ(doubles->count(), 1);
    press(20, 20, 1000 + interval + 3); // a third quick press begins a new pair
    EXPECT_EQ(doubles->count(), 1);
    press(20, 20, 1000 + interval + 4);
    EXPECT_EQ(doubles->count(), 2);
    press(100, 20, 1000 + interval + 5); // another sprite: selected, never double
    press(100, 20, 1000 + interval + 6);
    EXPECT_EQ(doubles->count(), 3);
    EXPECT_EQ(browser->selected, 1);
}

TEST_F(SpriteBrowserTest, RemovingTheLastSpriteKeepsTheSelectionInsideTheList)
{
    MainWin* window = withSpriteCount(7);
    open();
    press(20, 20);
    window->cardDocument().project()->Sprites.resize(6); // not the selected one: it stays
    browser->Draw();
    EXPECT_EQ(browser->selected, 0);

    press(100, 120); // sprite 4, the last one shown whole
    // The same spot now lies one row further down the list: index 3 becomes index 5. With six
    // sprites, 1 is also the highest value the bar allows.
    bar->setValue(1);
    press(100, 120); // sprite 6, the last of the list
    ASSERT_EQ(browser->selected, 5);
    // Drops the signals from the presses, so the counts below come from removals alone.
    changes->clear();
    window->cardDocument().project()->Sprites.resize(5);
    browser->Draw();
    // Index 5 no longer exists in a list of five, so the selection moves to the new last sprite
    // and reports the change once.
    EXPECT_EQ(browser->selected, 4);
    EXPECT_EQ(browser->SelectedName(), QStringLiteral("S5"));
    EXPECT_EQ(changes->count(), 1);

    window->cardDocument().project()->Sprites.clear();
    browser->Draw();
    EXPECT_EQ(browser->selected, -1);
    EXPECT_EQ(browser->SelectedName(), QString());
    EXPECT_EQ(changes->count(), 2);
    EXPECT_EQ(browser->picture().pixelColor(40, 40), QColor(Qt::white));
}

TEST_F(SpriteBrowserTest, ThumbnailsFitTheBoxKeepingTheirShape)
{
    withSprites({solidSprite("Wide", 38, 19, qRgb(0, 0, 255))});
    open();
    const QImage thumbnail = browser->thumbnail(existingWindow<MainWin>()->cardDocument().project()->Sprites[1]);
    // Small sprites are enlarged as well: 38 x 19 doubles to fill the width of 76, giving a height
    // of 38.
    EXPECT_EQ(thumbnail.size(), QSize(76, 38));
    // The box starts 5 pixels into the cell. A height of 38 centred in 76 leaves 19 above, so the
    // picture covers y from 24 to 61 and x from 5 to 80.
    EXPECT_EQ(browser->picture().pixel(5, 24), qRgb(0, 0, 255));
    EXPECT_EQ(browser->picture().pixel(5, 23), qRgb(255, 255, 255));
    EXPECT_EQ(browser->picture().pixel(80, 61), qRgb(0, 0, 255));
    EXPECT_EQ(browser->picture().pixel(81, 61), qRgb(255, 255, 255));
}

TEST_F(SpriteBrowserTest, AWiderBrowserHasThreeColumnsOfSmallerThumbnails)
{
    withSpriteCount(4);
    open();
    const QVSpritePtr first = existingWindow<MainWin>()->cardDocument().project()->Sprites[1];
    EXPECT_EQ(browser->thumbnail(first).width(), 76);
    browser->resize(204, 202);
    // Renders the widget at once, so the layout for the new width is in effect without waiting for
    // a paint event.
    browser->grab();
    // A third of 204 is 68, and 5 pixels of margin on each side leave 58. At the old width, half
    // of 173 rounds down to 86 and leaves 76.
    EXPECT_EQ(browser->thumbnailSide(), 58);
    EXPECT_EQ(browser->SpritesPerRow(), 3);
    // The thumbnail made at 76 must not be reused after the resize.
    EXPECT_EQ(browser->thumbnail(first).width(), 58);
}

TEST_F(SpriteBrowserTest, TheWheelAndDragsPastTheEdgesScrollByRows)
{
    withSpriteCount(12);
    open();
    ASSERT_EQ(bar->maximum(), 4);
    // Wheel steps are 120 units, so -240 is two steps down, one row for each.
    QWheelEvent wheel(QPointF(20, 20), browser->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -240),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(browser, &wheel);
    EXPECT_EQ(browser->toprow, 2);
    // Below the bottom edge at 202, each move scrolls one row. Five moves from row 2 would reach 7
    // but stop at the maximum of 4.
    for (int i = 0; i < 5; ++i)
        drag(20, 250);
    EXPECT_EQ(browser->toprow, 4);
    drag(20, -5);
    EXPECT_EQ(browser->toprow, 3);
}

} // namespace
