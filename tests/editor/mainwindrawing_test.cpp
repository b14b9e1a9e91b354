/*
 * Checks what the card editor draws on its canvas: the picture, the click areas with their ring
 * and handles, and the text tool's preview. Drawing goes into a back buffer that painting copies
 * to the screen, so the tests read pixels from the buffer and compare them with the plain green of
 * the sample picture. The tool held in the window's tool state decides which extras are drawn, and
 * the picture itself must stay untouched. Two open palettes show the pen, the picture size and the
 * pointer position.
 */
#include "editormenu.h"

#include "editor/card/darkhighlightcolor.h"
#include "framework/core/timer.h"
#include "support/eventually.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

namespace {
// The number is taken after the append, so the count already includes the new area and the first
// one becomes 1.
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

// Sends a mouse move with no button held. sendEvent returns after the canvas has handled it, so
// results can be checked at once.
void moveOver(QWidget& canvas, int x, int y)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), canvas.mapToGlobal(QPointF(x, y)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &move);
}

// Card 1 has a 100 x 50 green picture with one click area at (10, 10),
// 40 x 30; card 2 has no picture. The tool palette and the picture
// information palette are open (not shown).
class CanvasTest : public EditorMenuTest {
protected:
    MainWin* openProject(int windowSize = 1)
    {
        ProjectPtr project = cardProject(2, windowSize);
        PicturePtr picture = Picture::create(100, 50);
        picture->image().fill(qRgb(0, 160, 0));
        project->Cards[1]->Picture = picture;
        area = addArea(*project->Cards[1], 10, 10, 40, 30);
        // Opening a project closes the open palettes; these open afterwards.
        MainWin* window = open(project);
        tools = new ToolbarWin(window->cardDocument(), window->toolState(), *window);
        window->palettes().enrol(tools);
        information = new Information(window->cardDocument());
        window->palettes().enrol(information);
        // Draws again now that both palettes are enrolled, as the drawing done while opening came
        // before them.
        window->DrawPicture();
        return window;
    }
    // The palettes were built on the window's document and tool state, so they go before the base
    // class closes the window. A palette that has already been deleted leaves its QPointer null,
    // and deleting null does nothing.
    ~CanvasTest() override
    {
        delete tools;
        delete information;
    }
    QRgb shown(MainWin* window, int x, int y) { return window->canvas()->buffer().pixel(x, y); }

    QPointer<ToolbarWin> tools;
    QPointer<Information> information;
    QVClickAreaPtr area;
};
}

TEST_F(CanvasTest, TheCanvasOpensWithAOnePixelBlackPenAndThePaletteShowsThePen)
{
    MainWin* window = openProject();
    EXPECT_EQ(window->toolState().penWidth(), 1);
    EXPECT_EQ(window->toolState().penColour(), QColor(Qt::black));
    window->toolState().setPenColour(QColor(255, 0, 0));
    window->toolState().setPenWidth(4);
    EXPECT_EQ(window->toolState().penColour(), QColor(255, 0, 0));
    EXPECT_EQ(window->toolState().penWidth(), 4);
    // The icon is brought to a known pixel format before single pixels are compared. The corner
    // shows the swatch's grey edge and the middle of its 52 x 12 pixels shows the pen colour.
    const QImage swatch = tools->Bco->icon().pixmap(tools->Bco->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(swatch.size(), QSize(52, 12));
    EXPECT_EQ(swatch.pixel(0, 0), qRgb(98, 98, 98));
    EXPECT_EQ(swatch.pixel(26, 6), qRgb(255, 0, 0));
    const QImage sample = tools->gwm->icon().pixmap(tools->gwm->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(sample.size(), QSize(48, 12));
    // The width sample stays black although the pen is now red. The line of width 4 covers row 5
    // but does not reach row 0.
    EXPECT_EQ(sample.pixel(20, 5), qRgb(0, 0, 0));
    EXPECT_EQ(qAlpha(sample.pixel(20, 0)), 0); // white is not drawn
}

TEST_F(CanvasTest, ThePictureIsDrawnIntoTheBackBufferAndItsSizeShown)
{
    MainWin* window = openProject();
    EXPECT_EQ(shown(window, 0, 0), qRgb(0, 160, 0));
    EXPECT_EQ(shown(window, 99, 49), qRgb(0, 160, 0));
    EXPECT_EQ(information->PW->text(), QStringLiteral("100"));
    EXPECT_EQ(information->PH->text(), QStringLiteral("50"));
    // Painting only copies the buffer.
    const QImage screen = window->canvas()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(screen, window->canvas()->buffer());

    // Without a picture the canvas is white from corner to corner, and the size falls back to 0
    // instead of keeping the last card's numbers.
    window->GoToCard(2);
    EXPECT_EQ(shown(window, 0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(shown(window, window->canvas()->width() - 1, window->canvas()->height() - 1), qRgb(255, 255, 255));
    EXPECT_EQ(information->PW->text(), QStringLiteral("0"));
    EXPECT_EQ(information->PH->text(), QStringLiteral("0"));
}

TEST_F(CanvasTest, ClickAreasAreShownOnlyWithAClickAreaTool)
{
    MainWin* window = openProject();
    const struct {
        const char* tool;
        bool overlay;
    } cases[] = {{"graphics-line", false}, {"cla", true}, {"claMov", true}, {"txt", false}, {"claRsz", true}, {"", false}};
    // The area covers 10 to 49 across and 10 to 39 down. So (15, 15) is inside it, (10, 10) is on
    // its edge, and (99, 49), the picture's last pixel, is outside and stays green with any of
    // these tools.
    for (const auto& c : cases) {
        window->toolState().setTool(QString::fromLatin1(c.tool));
        window->DrawPicture();
        EXPECT_EQ(shown(window, 15, 15), c.overlay ? qRgb(35, 35, 35) : qRgb(0, 160, 0)) << c.tool;
        EXPECT_EQ(shown(window, 10, 10), c.overlay ? qRgb(98, 98, 98) : qRgb(0, 160, 0)) << c.tool;
        EXPECT_EQ(shown(window, 99, 49), qRgb(0, 160, 0)) << c.tool;
    }
    EXPECT_EQ(window->CurrentCard()->Picture->Pixel(15, 15), qRgb(0, 160, 0)); // never drawn into the picture
}

TEST_F(CanvasTest, TheSelectedClickAreaIsRingedInTheHighlightColour)
{
    MainWin* window = openProject();
    window->toolState().setTool(QString::fromLatin1("cla"));
    window->EditClickArea(area);
    EXPECT_EQ(window->cardDocument().selectedClickArea(), area);
    // The ring lies outside the area: its left edge is at 10, and columns 8 and 9 are coloured.
    // Selecting and deselecting redraw the canvas by themselves, so the test does not call
    // DrawPicture in between.
    EXPECT_EQ(shown(window, 8, 20), DarkHighlightColor().rgb());
    EXPECT_EQ(shown(window, 9, 20), DarkHighlightColor().rgb());
    window->CurrentCardSetup();
    EXPECT_EQ(shown(window, 8, 20), qRgb(0, 160, 0));
}

TEST_F(CanvasTest, TheResizeHandlesFollowTheOptionKeyWhileTheTimerRuns)
{
    MainWin* window = openProject();
    window->toolState().setTool(QString::fromLatin1("cla"));
    window->DrawPicture();
    // A point 3 pixels in from the area's lower right corner, at (47, 37). It has the overlay's
    // dark grey normally and turns black when a handle is drawn there.
    const int hx = 10 + 40 - 3, hy = 10 + 30 - 3;
    ASSERT_EQ(shown(window, hx, hy), qRgb(35, 35, 35));
    // The running timer has to notice the key, as the test changes the modifier without sending a
    // key event. Both waits check the remembered key state together with the pixel.
    window->clickAreaTimer()->setMode(Timer::Mode::Multiple);
    Platform::overrides().keyboardModifiers = Qt::AltModifier;
    // Any redraw shows the handles while Option is down; the timer's own look is awaited.
    EXPECT_TRUE(eventually([&] { return window->previousOptionState() && shown(window, hx, hy) == qRgb(0, 0, 0); }));
    Platform::overrides().keyboardModifiers = Qt::NoModifier;
    EXPECT_TRUE(eventually([&] { return !window->previousOptionState() && shown(window, hx, hy) == qRgb(35, 35, 35); }));
    window->clickAreaTimer()->setMode(Timer::Mode::Off);
}

TEST_F(CanvasTest, PointerPositionIsCountedFromZeroOrOneByWindowSize)
{
    const struct {
        int code;
        const char* atOrigin;
    } cases[] = {{1, "0"}, {4, "1"}};
    for (const auto& c : cases) {
        MainWin* window = openProject(c.code);
        moveOver(*window->canvas(), 0, 0);
        EXPECT_EQ(information->MX->text(), QString::fromLatin1(c.atOrigin)) << c.code;
        EXPECT_EQ(information->MY->text(), QString::fromLatin1(c.atOrigin)) << c.code;
        // The pointer at (7, 3) reads as 7 and 3 at code 1, and as 8 and 4 at code 4, where
        // counting starts from 1.
        moveOver(*window->canvas(), 7, 3);
        EXPECT_EQ(information->MX->text(), QString::number(QString::fromLatin1(c.atOrigin).toInt() + 7)) << c.code;
        EXPECT_EQ(information->MY->text(), QString::number(QString::fromLatin1(c.atOrigin).toInt() + 3)) << c.code;
    }
}

TEST_F(CanvasTest, TheTextToolPreviewsItsCaptionOnTheCanvasOnly)
{
    MainWin* window = openProject();
    window->toolState().setTool(QString::fromLatin1("txt"));
    // This is a copy, so the changes take effect when it is handed back with setTextStamp.
    ToolState::TextStamp stamp = window->toolState().textStamp();
    stamp.caption = QStringLiteral("Hi\rthere");
    stamp.size = 18;
    window->toolState().setTextStamp(stamp);
    moveOver(*window->canvas(), 60, 25);
    // Counts the pixels that are no longer green, whatever their colour. The exact shapes depend
    // on the font, so one changed pixel is enough.
    int grey = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            grey += shown(window, x, y) != qRgb(0, 160, 0) ? 1 : 0;
    EXPECT_GT(grey, 0);
    EXPECT_EQ(shown(window, 5, 5), qRgb(0, 160, 0));
    EXPECT_TRUE(window->canvas()->testAttribute(Qt::WA_SetCursor));
    const QImage& picture = window->CurrentCard()->Picture->image();
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(picture.pixel(x, y), qRgb(0, 160, 0));
    window->DrawPicture(); // the next redraw wipes it
    EXPECT_EQ(shown(window, 60, 25), qRgb(0, 160, 0));
}
