#include "editormenu.h"
#include "inspectorfixture.h"

#include "editor/card/palettes.h"
#include "model/project/qvcard.h"
#include "support/openwindow.h"

#include <QTextEdit>
#include <QThread>

namespace {
const QRgb kInside = qRgb(35, 35, 35);
const QRgb kOutline = qRgb(98, 98, 98);

// The card editor window on a two-card project with the click-area tool
// chosen; press, drag and release do what the canvas's handlers do for it.
class ClickAreaToolTest : public EditorMenuTest {
protected:
    ClickAreaToolTest()
    {
        window = open(cardProject(2));
        palette = openWindow<ToolbarWin>(window->cardDocument(), window->toolState(), *window);
        window->palettes().enrol(palette);
        window->toolState().setTool(QStringLiteral("cla"));
    }
    ~ClickAreaToolTest() override { delete palette; }

    QString tool() const { return window->toolState().tool(); }
    QString kind() const { return tool().section(QLatin1Char('-'), 0, 0); }
    QVCard& card() const { return *window->CurrentCard(); }
    int canvasWidth() const { return window->canvas()->width(); }
    int canvasHeight() const { return window->canvas()->height(); }

    static void holdAlt() { Platform::overrides().keyboardModifiers = Qt::AltModifier; }
    static void releaseKeys() { Platform::overrides().keyboardModifiers = Qt::NoModifier; }

    bool press(int x, int y)
    {
        window->setOldPicture(card().Picture ? card().Picture : Picture::create(canvasWidth(), canvasHeight()));
        window->setBlankPicture(Picture::create(canvasWidth(), canvasHeight()));
        if (kind() == QLatin1String("claMov")) {
            window->setMouseDragPermitted(true);
            return true;
        }
        return window->ClickAreaMouseDown(x, y);
    }
    void drag(int x, int y)
    {
        if (window->mouseDragPermitted())
            window->ClickAreaMouseDrag(kind(), x, y);
    }
    void release()
    {
        if (!window->mouseDragPermitted())
            return;
        window->setMouseDragPermitted(false);
        window->ClickAreaMouseUp(kind());
        window->DrawPicture();
        window->setOldPicture(nullptr);
    }
    void band(int x1, int y1, int x2, int y2)
    {
        press(x1, y1);
        drag(x2, y2);
        release();
    }
    QVClickAreaPtr addArea(int left, int top, int width, int height)
    {
        auto area = std::make_shared<QVClickArea>();
        area->left = left;
        area->top = top;
        area->width = width;
        area->height = height;
        card().ClickAreas.append(area);
        area->clicknum = card().ClickAreaCount();
        return area;
    }
    static QRect rect(const QVClickArea& area) { return {area.left, area.top, area.width, area.height}; }

    ToolbarWin* palette = nullptr;
    MainWin* window = nullptr;
};
}

TEST_F(ClickAreaToolTest, ABandBecomesANewSelectedAreaWhicheverWayItIsDragged)
{
    const struct {
        QPoint from, to;
    } drags[] = {{{10, 10}, {30, 40}}, {{30, 40}, {10, 10}}, {{30, 10}, {10, 40}}};
    for (const auto& d : drags) {
        card().ClickAreas.clear();
        window->SetAltered(false);
        ASSERT_TRUE(press(d.from.x(), d.from.y()));
        drag(50, 60); // only the last step's corner counts
        drag(d.to.x(), d.to.y());
        release();
        ASSERT_EQ(card().ClickAreaCount(), 1);
        const QVClickArea& area = *card().ClickAreas[1];
        EXPECT_EQ(rect(area), QRect(10, 10, 20, 30));
        EXPECT_EQ(area.clicknum, 1);
        EXPECT_TRUE(area.enabled);
        EXPECT_TRUE(area.Invert);
        EXPECT_FALSE(area.DoOnDown || area.dothemenu || area.SoundWaitFinished || area.soundlooping);
        EXPECT_EQ(area.gotocard, 0);
        EXPECT_TRUE(area.Script.isEmpty() && area.playSound.isEmpty());
        EXPECT_EQ(window->cardDocument().selectedClickArea(), card().ClickAreas[1]);
        EXPECT_TRUE(window->GetAltered());
    }
}

TEST_F(ClickAreaToolTest, BandsBelowFourPixelsAddNothingAndChangeNothing)
{
    const PicturePtr before = Picture::create(50, 50);
    card().Picture = before;
    const struct {
        QPoint to;
        int areas;
    } cases[] = {{{13, 30}, 0}, {{30, 13}, 0}, {{10, 10}, 0}, {{14, 14}, 1}};
    for (const auto& c : cases) {
        card().ClickAreas.clear();
        window->SetAltered(false);
        band(10, 10, c.to.x(), c.to.y());
        EXPECT_EQ(card().ClickAreaCount(), c.areas) << c.to.x() << "," << c.to.y();
        EXPECT_EQ(window->GetAltered(), c.areas == 1);
        EXPECT_EQ(card().Picture, before);
    }
    EXPECT_EQ(rect(*card().ClickAreas[1]), QRect(10, 10, 4, 4));
    // A press and release with no drag step adds nothing either.
    card().ClickAreas.clear();
    press(20, 20);
    release();
    EXPECT_EQ(card().ClickAreaCount(), 0);
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(ClickAreaToolTest, TheBandShowsOutlineInsideAndTheExistingAreasPixelByPixel)
{
    card().Picture = Picture::create(canvasWidth(), canvasHeight());
    card().Picture->image().fill(qRgb(200, 0, 0));
    addArea(100, 100, 20, 10);
    press(10, 20);
    drag(40, 60);
    const PicturePtr shown = card().Picture;
    ASSERT_EQ(shown, window->blankPicture());
    const QImage& canvas = window->canvas()->buffer();
    // The band: outline along x 10..39, y 20..59; inside from (11, 21).
    for (const QPoint p : {QPoint(10, 20), QPoint(39, 20), QPoint(10, 59), QPoint(39, 59), QPoint(25, 20)}) {
        EXPECT_EQ(shown->Pixel(p.x(), p.y()) & 0xFFFFFFu, kOutline & 0xFFFFFFu) << p.x() << "," << p.y();
        EXPECT_EQ(canvas.pixel(p) & 0xFFFFFFu, kOutline & 0xFFFFFFu);
    }
    for (const QPoint p : {QPoint(11, 21), QPoint(38, 58), QPoint(12, 50)})
        EXPECT_EQ(shown->Pixel(p.x(), p.y()) & 0xFFFFFFu, kInside & 0xFFFFFFu) << p.x() << "," << p.y();
    EXPECT_EQ(shown->Pixel(9, 20) & 0xFFFFFFu, 0xC80000u);
    EXPECT_EQ(shown->Pixel(40, 60) & 0xFFFFFFu, 0xC80000u);
    // The existing area as the overlay draws it.
    EXPECT_EQ(shown->Pixel(100, 100) & 0xFFFFFFu, kOutline & 0xFFFFFFu);
    EXPECT_EQ(shown->Pixel(101, 101) & 0xFFFFFFu, kInside & 0xFFFFFFu);
    // The band's number is drawn in black near its middle.
    bool label = false;
    for (int y = 30; y < 50 && !label; ++y)
        for (int x = 15; x < 35 && !label; ++x)
            label = (shown->Pixel(x, y) & 0xFFFFFFu) == 0;
    EXPECT_TRUE(label);

    // A later step starts again from the press state.
    drag(20, 30);
    EXPECT_EQ(shown->Pixel(39, 59) & 0xFFFFFFu, 0xC80000u);
    release();
    EXPECT_NE(card().Picture, window->blankPicture());
    EXPECT_EQ(card().Picture->Pixel(11, 21) & 0xFFFFFFu, 0xC80000u);
}

TEST_F(ClickAreaToolTest, ARedrawLetInByTheOverlaysYieldLeavesTheBandAlone)
{
    card().Picture = Picture::create(canvasWidth(), canvasHeight());
    card().Picture->image().fill(qRgb(200, 0, 0));
    addArea(100, 100, 20, 10);
    press(10, 20);
    drag(40, 60);
    // A redraw waits in the queue; only a drag step's yield lets it in.
    bool redrawn = false;
    QMetaObject::invokeMethod(
        window,
        [&] {
            window->DrawPicture();
            redrawn = true;
        },
        Qt::QueuedConnection);
    for (int i = 0; i < 10000 && !redrawn; ++i) {
        QThread::usleep(200);
        drag(20, 30);
    }
    ASSERT_TRUE(redrawn);
    // The step drew from the press state, not over the redrawn band.
    EXPECT_EQ(card().Picture->Pixel(39, 59) & 0xFFFFFFu, 0xC80000u);
    EXPECT_EQ(card().Picture->Pixel(19, 29) & 0xFFFFFFu, kOutline & 0xFFFFFFu);
    EXPECT_EQ(card().Picture->Pixel(101, 101) & 0xFFFFFFu, kInside & 0xFFFFFFu);
    release();
}

TEST_F(ClickAreaToolTest, APressNearAnAreaSelectsTheLowestNumberedOneWithoutArmingADrag)
{
    const QVClickAreaPtr first = addArea(20, 20, 30, 30);
    const QVClickAreaPtr second = addArea(40, 40, 30, 30);
    const struct {
        QPoint at;
        QVClickAreaPtr selected;
    } presses[] = {{{18 + 1, 30}, first}, {{45, 45}, first}, {{60, 60}, second}, {{71, 71}, second}};
    for (const auto& p : presses) {
        window->cardDocument().setSelectedClickArea(nullptr);
        EXPECT_TRUE(press(p.at.x(), p.at.y()));
        EXPECT_FALSE(window->mouseDragPermitted());
        EXPECT_EQ(window->cardDocument().selectedClickArea(), p.selected) << p.at.x() << "," << p.at.y();
        drag(100, 100);
        release();
        EXPECT_EQ(rect(*p.selected), p.selected == first ? QRect(20, 20, 30, 30) : QRect(40, 40, 30, 30));
    }
    EXPECT_EQ(card().ClickAreaCount(), 2);
    EXPECT_FALSE(window->GetAltered());
    // Just beyond 2 pixels a press starts a new area instead.
    EXPECT_TRUE(press(17, 30));
    EXPECT_TRUE(window->mouseDragPermitted());
}

TEST_F(ClickAreaToolTest, AltDragMovesTheAreaWithinTheCanvasAndGivesTheToolBack)
{
    // Shift alone too: window managers take Alt-drag before it reaches the canvas.
    for (Qt::KeyboardModifiers held : {Qt::KeyboardModifiers(Qt::AltModifier), Qt::AltModifier | Qt::ShiftModifier,
                                       Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        card().ClickAreas.clear();
        const QVClickAreaPtr area = addArea(50, 50, 40, 30);
        window->cardDocument().setSelectedClickArea(nullptr);
        window->SetAltered(false);
        Platform::overrides().keyboardModifiers = held;
        ASSERT_TRUE(press(60, 60));
        EXPECT_EQ(tool(), QStringLiteral("claMov"));
        drag(60, 60);
        EXPECT_FALSE(window->GetAltered()); // no change, no mark
        drag(70, 55);
        EXPECT_EQ(rect(*area), QRect(60, 45, 40, 30));
        EXPECT_TRUE(window->GetAltered());
        drag(-500, -500);
        EXPECT_EQ(rect(*area), QRect(0, 0, 40, 30));
        drag(5000, 5000);
        EXPECT_EQ(rect(*area), QRect(canvasWidth() - 41, canvasHeight() - 31, 40, 30));
        release();
        EXPECT_EQ(tool(), QStringLiteral("cla"));
        EXPECT_EQ(card().ClickAreaCount(), 1);
        EXPECT_EQ(window->cardDocument().selectedClickArea(), nullptr);
    }
}

TEST_F(ClickAreaToolTest, AltDragOnTheCornerResizesBetweenSixPixelsAndTheCanvasEdge)
{
    const QVClickAreaPtr area = addArea(50, 50, 40, 30);
    holdAlt();
    ASSERT_TRUE(press(88, 78)); // inside the 4 by 4 corner
    EXPECT_EQ(tool(), QStringLiteral("claRsz"));
    drag(98, 83);
    EXPECT_EQ(rect(*area), QRect(50, 50, 50, 35));
    drag(0, 0);
    EXPECT_EQ(rect(*area), QRect(50, 50, 6, 6));
    drag(5000, 5000);
    EXPECT_EQ(rect(*area), QRect(50, 50, canvasWidth() - 51, canvasHeight() - 51));
    release();
    EXPECT_EQ(tool(), QStringLiteral("cla"));
    EXPECT_TRUE(window->GetAltered());
    // Just outside the corner the same press moves.
    holdAlt();
    press(85, 50 + area->height - 6);
    EXPECT_EQ(tool(), QStringLiteral("claMov"));
}

TEST_F(ClickAreaToolTest, AltPressOnEmptyCanvasStillDrawsANewArea)
{
    holdAlt();
    band(10, 10, 30, 30);
    EXPECT_EQ(card().ClickAreaCount(), 1);
    EXPECT_EQ(tool(), QStringLiteral("cla"));
}

TEST_F(ClickAreaToolTest, StoredRectanglesStayWithinTheSixteenBitFieldsAndAPixel)
{
    // A band dragged past the left and top edges is cut at 0.
    band(20, 15, -30, -40);
    ASSERT_EQ(card().ClickAreaCount(), 1);
    EXPECT_EQ(rect(*card().ClickAreas[1]), QRect(0, 0, 20, 15));

    // An area drawn out past the right edge: resizing leaves at least 1 pixel.
    const QVClickAreaPtr wide = addArea(canvasWidth() - 1, 10, 40, 40);
    holdAlt();
    press(canvasWidth() + 35, 48);
    ASSERT_EQ(tool(), QStringLiteral("claRsz"));
    drag(canvasWidth() + 40, 60);
    EXPECT_EQ(wide->width, 1);
    EXPECT_EQ(wide->height, 52);
    release();

    // An area wider than the canvas moved stays at 0, not negative.
    const QVClickAreaPtr huge = addArea(100, 100, canvasWidth() + 10, 20);
    press(110, 110);
    ASSERT_EQ(tool(), QStringLiteral("claMov"));
    drag(100, 111);
    EXPECT_EQ(huge->left, 0);
    EXPECT_EQ(huge->top, 101);
    EXPECT_EQ(huge->width, canvasWidth() + 10);
    release();
    for (int i = 1; i <= card().ClickAreaCount(); ++i) {
        QVClickArea copy;
        ASSERT_TRUE(copy.ImportFromString(card().ClickAreas[i]->ExportAsString()));
        EXPECT_EQ(rect(copy), rect(*card().ClickAreas[i]));
    }
}

TEST_F(ClickAreaToolTest, TheTwoHundredAndFiftySixthAreaIsRefused)
{
    for (int i = 0; i < 254; ++i)
        addArea(0, 0, 1, 1);
    band(100, 100, 120, 120);
    ASSERT_EQ(card().ClickAreaCount(), 255);
    EXPECT_EQ(card().ClickAreas[255]->clicknum, 255);
    window->SetAltered(false);
    EXPECT_FALSE(press(150, 150));
    EXPECT_FALSE(window->mouseDragPermitted());
    EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("You may not have more than 255 click-areas per card.")});
    EXPECT_EQ(card().ClickAreaCount(), 255);
    EXPECT_FALSE(window->GetAltered());
}

TEST_F(ClickAreaToolTest, ACardWithoutAPictureKeepsTheBlankPictureOfThePress)
{
    ASSERT_EQ(card().Picture, nullptr);
    press(10, 10);
    const PicturePtr blank = window->oldPicture();
    drag(12, 12);
    release();
    EXPECT_EQ(card().ClickAreaCount(), 0);
    EXPECT_EQ(card().Picture, blank);
    EXPECT_EQ(card().Picture->Width(), canvasWidth());
}

TEST_F(ClickAreaToolTest, ANewAreaIsAnnouncedForTheCardWithTheAreaStored)
{
    addArea(200, 200, 10, 10);
    QList<int32_t> heard;
    QObject::connect(&window->document(), &ProjectDocument::clickAreasChanged, window,
        [&](int32_t shown) { heard << card().ClickAreaCount() * 10 + shown; });
    band(10, 10, 12, 12); // too small: no area, nothing heard
    EXPECT_TRUE(heard.isEmpty());
    band(10, 10, 40, 40);
    EXPECT_EQ(heard, QList<int32_t>{21}) << "card 1, its two areas stored";
}

TEST_F(ClickAreaToolTest, AnAreaDrawnAndSelectedWithTheToolIsDeletedInTheInspector)
{
    SoundPlayer::setFactory([] { return std::make_unique<SilentSoundPlayer>(); });
    auto* inspector = &window->palettes().showProperties();
    band(10, 10, 40, 40);
    band(60, 60, 90, 90);
    ASSERT_EQ(card().ClickAreaCount(), 2);
    const QVClickAreaPtr second = card().ClickAreas[2];
    press(20, 20);
    release();
    EXPECT_EQ(window->cardDocument().selectedClickArea(), card().ClickAreas[1]);
    EXPECT_EQ(inspector->shownClickArea(), card().ClickAreas[1]);
    dialogs().answer(QStringLiteral("OK"));
    inspector->DeleteCA->click();
    ASSERT_EQ(card().ClickAreaCount(), 1);
    EXPECT_EQ(card().ClickAreas[1], second);
    EXPECT_EQ(second->clicknum, 1);
    // Where the deleted area was, a press starts a new one.
    EXPECT_TRUE(press(20, 20));
    EXPECT_TRUE(window->mouseDragPermitted());
    release();
    delete inspector;
    SoundPlayer::setFactory({});
}

TEST_F(ClickAreaToolTest, ABandDraggedUpAndLeftShowsTheAreaItWillAdd)
{
    card().Picture = Picture::create(canvasWidth(), canvasHeight());
    card().Picture->image().fill(qRgb(200, 0, 0));
    press(40, 60);
    drag(10, 20);
    const PicturePtr shown = card().Picture;
    for (const QPoint p : {QPoint(10, 20), QPoint(39, 59), QPoint(25, 59), QPoint(39, 30)})
        EXPECT_EQ(shown->Pixel(p.x(), p.y()) & 0xFFFFFFu, kOutline & 0xFFFFFFu) << p.x() << "," << p.y();
    EXPECT_EQ(shown->Pixel(11, 21) & 0xFFFFFFu, kInside & 0xFFFFFFu);
    EXPECT_EQ(shown->Pixel(40, 60) & 0xFFFFFFu, 0xC80000u);
    release();
    EXPECT_EQ(rect(*card().ClickAreas[1]), QRect(10, 20, 30, 40));
}
