/*
 * Checks what the game window paints: card pictures and backgrounds, live sprites, pressed click
 * areas, frames and the order of Paint scripts. Most tests set up cards before the run starts, or
 * put sprites and click areas straight into the running window, then refresh the canvas and
 * compare pixels read back from it. Scripts are not compiled here; the fixture's executor records
 * which ones are called and can run an action in their place. The frames lie outside the canvas,
 * so their test grabs the whole window content instead.
 */
#include "../gamefixture.h"

#include "gl/vxglcanvas.h"
#include "gl/vxglpicture.h"
#include "../startedgame.h"

#include <QCursor>

namespace {

PicturePtr filled(int width, int height, QRgb colour)
{
    auto picture = Picture::create(width, height);
    picture->image().fill(colour);
    return picture;
}

// Builds a sprite in the state in which a refresh draws it, without running any script. The
// drawable copy in Final is made from the picture after it is filled, and TimeToDraw has to be
// true, as a sprite without it is passed over.
QVSpritePtr liveSprite(int width, int height, QRgb colour, int x, int y)
{
    auto sprite = std::make_shared<QVSprite>();
    sprite->MyPicture = filled(width, height, colour);
    sprite->Final = VXGLPicture::Make(sprite->MyPicture);
    sprite->x = x;
    sprite->y = y;
    sprite->TimeToDraw = true;
    return sprite;
}

// Channels within 3 of each other.
::testing::AssertionResult near(QRgb actual, QRgb expected)
{
    // The largest difference among red, green and blue; alpha is ignored. (103, 48, 25) is near
    // (100, 50, 25) because the largest difference is 3.
    const int d = qMax(qAbs(qRed(actual) - qRed(expected)),
                       qMax(qAbs(qGreen(actual) - qGreen(expected)), qAbs(qBlue(actual) - qBlue(expected))));
    if (d <= 3)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << "0x" << (actual & 0xFFFFFF) << " is not near 0x"
                                         << (expected & 0xFFFFFF);
}

const QRgb kRed = qRgb(220, 20, 20);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kGreen = qRgb(0, 200, 0);
const QRgb kOrange = qRgb(200, 100, 50);

} // namespace

class GameDrawing : public GameFixture {
protected:
    PicturePtr canvasPixels() { return window->VXGLCanvas1->GetPicture(); }
};

TEST_F(GameDrawing, SmallPictureShowsTheBackgroundBesideAndBelowIt)
{
    cardAt(1).Picture = filled(100, 50, kRed);
    cardAt(1).BGColor = QColor(kBlue);
    start()->session().ChangeCard(1);
    const PicturePtr pixels = canvasPixels();
    ASSERT_EQ(pixels->Width(), 267);
    // The picture covers x 0 to 99 and y 0 to 49, so (100, 10) is the first column beside it and y
    // 50 the first row below. (266, 290) is the last pixel of the 267 by 291 canvas.
    EXPECT_TRUE(near(pixels->Pixel(0, 0), kRed));
    EXPECT_TRUE(near(pixels->Pixel(99, 49), kRed));
    EXPECT_TRUE(near(pixels->Pixel(100, 10), kBlue));
    EXPECT_TRUE(near(pixels->Pixel(10, 50), kBlue));
    EXPECT_TRUE(near(pixels->Pixel(266, 290), kBlue));
}

TEST_F(GameDrawing, CardWithoutPictureShowsItsBackground)
{
    cardAt(1).BGColor = QColor(kGreen);
    start()->session().ChangeCard(1);
    const PicturePtr pixels = canvasPixels();
    EXPECT_TRUE(near(pixels->Pixel(0, 0), kGreen));
    EXPECT_TRUE(near(pixels->Pixel(200, 200), kGreen));
}

TEST_F(GameDrawing, LiveSpritesAreDrawnInNumberOrderWhenShown)
{
    cardAt(1).Picture = filled(267, 291, kRed);
    start()->session().ChangeCard(1);
    // Sprite 2 covers x 10 to 49 and sprite 5 covers x 30 to 69, so at (35, 15) both are present
    // and the higher number has to win.
    window->session().state.GameSprites[2] = liveSprite(40, 20, kGreen, 10, 10);
    window->session().state.GameSprites[5] = liveSprite(40, 20, kBlue, 30, 10);
    window->session().state.GameSprites[7] = liveSprite(40, 20, kOrange, 100, 100);
    window->session().state.GameSprites[7]->hidden = true;
    window->session().state.GameSprites[8] = liveSprite(40, 20, kOrange, 150, 150);
    window->session().state.GameSprites[8]->TimeToDraw = false;
    window->session().state.HighestSprite = 8;
    window->VXGLCanvas1->Refresh(true);
    const PicturePtr pixels = canvasPixels();
    EXPECT_TRUE(near(pixels->Pixel(15, 15), kGreen));
    EXPECT_TRUE(near(pixels->Pixel(35, 15), kBlue));
    EXPECT_TRUE(near(pixels->Pixel(110, 110), kRed));
    EXPECT_TRUE(near(pixels->Pixel(160, 160), kRed));

    // Numbers above HighestSprite are not drawn.
    window->session().state.HighestSprite = 4;
    window->VXGLCanvas1->Refresh(true);
    // x 65 lies in sprite 5 but not in sprite 2, so the card's red shows there once sprite 5 is
    // above the limit.
    EXPECT_TRUE(near(canvasPixels()->Pixel(65, 15), kRed));
}

TEST_F(GameDrawing, SpritesTouchingTheCardAreaAtAnEdgeCount)
{
    const struct {
        int x, y;
        bool drawn;
    } cases[] = {{-40, 0, true}, {-41, 0, false}, {100, 0, true}, {101, 0, false},
                 {0, -20, true}, {0, -21, false}, {0, 50, true},   {0, 51, false}};
    const QVSpritePtr sprite = liveSprite(40, 20, kGreen, 0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        sprite->x = c.x;
        sprite->y = c.y;
        EXPECT_EQ(GameWindow::SpriteTouchesCardArea(*sprite, 100, 50), c.drawn);
    }
    sprite->x = 0;
    sprite->y = 0;
    // Position (0, 0) would count, so only the hidden flag can make the answer false.
    sprite->hidden = true;
    EXPECT_FALSE(GameWindow::SpriteTouchesCardArea(*sprite, 100, 50));
}

TEST_F(GameDrawing, PressedInvertingClickAreaIsDarkenedByHalfWhileTheMouseIsInside)
{
    cardAt(1).Picture = filled(267, 291, kOrange);
    start()->session().ChangeCard(1);
    auto area = std::make_shared<QVClickArea>();
    area->left = 20;
    area->top = 20;
    area->width = 40;
    area->height = 30;
    area->Invert = true;
    // Makes the area the pressed one without a mouse press, so the refresh depends only on Invert
    // and the cursor position.
    window->setCurrentCA(area);

    // The canvas lies at (5, 5) in the window at size codes 0 to 3.
    const QPoint inside = window->content()->mapToGlobal(QPoint(5 + 30, 5 + 30));
    QCursor::setPos(inside);
    // The X server moves the cursor in its own time, and a refresh before it arrives would see the
    // old position.
    ASSERT_TRUE(eventually([&] { return QCursor::pos() == inside; }));
    window->VXGLCanvas1->Refresh(true);
    PicturePtr pixels = canvasPixels();
    // Half of (200, 100, 50) is (100, 50, 25). The area covers x 20 to 59 and y 20 to 49, so x 19
    // and x 60 keep the full colour.
    EXPECT_TRUE(near(pixels->Pixel(21, 21), qRgb(100, 50, 25)));
    EXPECT_TRUE(near(pixels->Pixel(59, 49), qRgb(100, 50, 25)));
    EXPECT_TRUE(near(pixels->Pixel(60, 30), kOrange));
    EXPECT_TRUE(near(pixels->Pixel(19, 30), kOrange));

    area->Invert = false;
    window->VXGLCanvas1->Refresh(true);
    EXPECT_TRUE(near(canvasPixels()->Pixel(30, 30), kOrange));

    area->Invert = true;
    const QPoint outside = window->content()->mapToGlobal(QPoint(5 + 100, 5 + 100));
    QCursor::setPos(outside);
    ASSERT_TRUE(eventually([&] { return QCursor::pos() == outside; }));
    window->VXGLCanvas1->Refresh(true);
    EXPECT_TRUE(near(canvasPixels()->Pixel(30, 30), kOrange));
}

TEST_F(GameDrawing, GlobalPaintThatEndsTheRunKeepsTheCardPaintFromRunning)
{
    start()->session().ChangeCard(1);
    // Open Card may come after ChangeCard() returns. Waiting for it before clearing keeps it out
    // of the calls compared below.
    ASSERT_TRUE(eventually([&] { return executor.calls.contains("Card 1, Open Card Event"); }));
    executor.calls.clear();
    // Stands in for the global Paint script and ends the run from inside it, before the card's own
    // Paint script gets its turn.
    executor.actions[globalScript(20)] = [this](VXGLGraphics* g) {
        EXPECT_NE(g, nullptr);
        window->session().state.Running = false;
    };
    window->VXGLCanvas1->Refresh(true);
    EXPECT_EQ(executor.calls, QStringList{"Global Paint Event +g"});
}

TEST_F(GameDrawing, FramesSurroundThePictureAndTextInTheirColours)
{
    const QRgb grey = qRgb(98, 98, 98);
    const QRgb back = qRgb(10, 120, 10);
    QVCard& narrow = cardAt(1);
    narrow.FramePict = true;
    narrow.BGColor = QColor(back);
    QVCard& wide = cardAt(2);
    wide.WidePicture = true;
    wide.FramePict = true;
    wide.BGColor = QColor(back);

    start()->session().ChangeCard(1);
    QImage frames = window->content()->grab().toImage();
    // The canvas starts at (5, 5) and is 267 by 291, so its frame lies at x 4, at x 272 (5 + 267)
    // and at y 296 (5 + 291).
    EXPECT_TRUE(near(frames.pixel(4, 4), grey));
    EXPECT_TRUE(near(frames.pixel(272, 150), grey));
    EXPECT_TRUE(near(frames.pixel(150, 296), grey));
    EXPECT_TRUE(near(frames.pixel(274, 150), back));
    EXPECT_TRUE(near(frames.pixel(277, 4), back));
    EXPECT_TRUE(near(frames.pixel(545, 150), back));
    EXPECT_TRUE(near(frames.pixel(278, 150), qRgb(255, 255, 255)));

    window->session().ChangeCard(2);
    frames = window->content()->grab().toImage();
    // The wide picture's frame is at x 545, where the narrow card showed its background.
    EXPECT_TRUE(near(frames.pixel(545, 150), grey));
    EXPECT_TRUE(near(frames.pixel(150, 296), grey));
}

TEST_F(GameDrawing, ARunShowsACardPictureChangedInPlaceSinceTheRunBefore)
{
    // The fill tool and the text stamp change the card's picture object in place.
    const PicturePtr picture = filled(267, 291, kRed);
    cardAt(1).Picture = picture;
    const QRgb colours[] = {kRed, kBlue, kGreen};
    for (const QRgb colour : colours) {
        SCOPED_TRACE(testing::Message() << std::hex << colour);
        // The same picture object is refilled for each run, so a drawable copy kept from the run
        // before would show the previous colour.
        picture->image().fill(colour);
        window = startedGame(setup, 1, &executor);
        ASSERT_NE(window, nullptr);
        const PicturePtr pixels = canvasPixels();
        EXPECT_TRUE(near(pixels->Pixel(0, 0), colour));
        EXPECT_TRUE(near(pixels->Pixel(200, 200), colour));
        window->session().CloseUpGame(false);
        // Destroys anything the closed run left to deleteLater() before the next run opens its
        // window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = nullptr;
    }
}
