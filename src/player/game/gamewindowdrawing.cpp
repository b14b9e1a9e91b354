// Drawing the game window: the card picture, the sprites, the frames and the Paint event.
#include "player/game/gamewindow.h"

#include "framework/dialogs/dialogtools.h"
#include "framework/graphics/graphics.h"
#include "gl/vxglcanvas.h"
#include "gl/vxglenums.h"
#include "gl/vxglgraphics.h"
#include "gl/vxglpicture.h"
#include "model/project/gamemethods.h"

#include <QCursor>
#include <QPainter>

namespace {

// Global Paint script number, also the event in its location; the card's own Paint script has a
// different number, below.
constexpr int kGlobalPaint = 20;
constexpr int kCardPaint = 16;
const QColor kFrameColour(98, 98, 98);

// An outline whose outer edge is the rectangle, as the framework draws it.
void outline(QPainter& painter, const QColor& colour, int x, int y, int width, int height)
{
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one column and row beyond the given size, hence the minus 1: x 4 and
    // width 542 cover 4 to 545.
    painter.drawRect(x, y, width - 1, height - 1);
}

} // namespace

void GameWindow::refreshCanvas()
{
    // A canvas not yet on screen has no context to paint in; it paints when it opens.
    if (VXGLCanvas1->vxglContext())
        VXGLCanvas1->Refresh(true);
}

QPoint GameWindow::mouseInWindow() const
{
    // Reads where the pointer is now, not where it was at the last mouse event.
    return content_->mapFromGlobal(QCursor::pos());
}

// Paints from back to front: background, card picture, sprites, the pressed click area, then the
// global and the card's Paint scripts, which therefore draw over the rest.
void GameWindow::DrawPicture(VXGLGraphics& g)
{
    if (!MayDrawpicture || !session_->state.Running)
        return;
    try {
        const QVCardPtr shown = CurrentCard();
        const int32_t areaWidth = blankPicture_ ? blankPicture_->Width() : pictureWidth_;
        const int32_t areaHeight = blankPicture_ ? blankPicture_->Height() : pictureHeight_;
        const PicturePtr picture = shown ? shown->Picture : nullptr;
        // The background is filled only where the picture cannot cover the area: a picture 200
        // wide in an area of 267 would leave 67 columns unpainted.
        if (!picture || picture->Width() < areaWidth || picture->Height() < areaHeight) {
            g.ForeColor(BackColor());
            g.FillRect(0, 0, areaWidth, areaHeight);
        }
        if (picture)
            g.DrawPicture(picture, 0, 0, kVXGLNotGiven, kVXGLNotGiven, 0, 0, kVXGLNotGiven, kVXGLNotGiven);

        // Slots count from 1 and may be empty. A higher number is drawn later and so lies on top.
        const int32_t highest = qMin(session_->state.HighestSprite, GameState::SpriteLimit);
        for (int32_t i = 1; i <= highest; ++i) {
            const QVSprite* sprite = session_->state.GameSprites[size_t(i)].get();
            if (sprite && SpriteTouchesCardArea(*sprite, areaWidth, areaHeight))
                g.DrawPicture(sprite->Final, float(sprite->x), float(sprite->y), false);
        }

        // The darkening follows the pointer: once it is dragged out of the pressed area, the next
        // paint leaves it out.
        if (currentCA_ && currentCA_->Invert) {
            QPoint mouse = mouseInWindow();
            // For codes up to 3 the canvas lies at 5,5 in the content area, so a pointer at 105,45
            // there is at 100,40 on the card.
            if (windowSize() <= 3)
                mouse -= QPoint(5, 5);
            if (currentCA_->InBounds(mouse.x(), mouse.y()))
                g.DrawPicture(darkenPic, currentCA_->left, currentCA_->top, currentCA_->width, currentCA_->height, 0,
                              0, 1, 1);
        }

        if (session_->GlobalScript(kGlobalPaint) > 0) {
            session_->ExecuteScript(session_->GlobalScript(kGlobalPaint), GlobalLocation(kGlobalPaint), &g);
            // The global script may have ended the run; the card's script must not start after
            // that.
            if (!session_->state.Running)
                return;
        }
        if (mayCallPaintEvent && shown && shown->CompiledScripts[kCardPaint] > 0)
            session_->ExecuteScript(shown->CompiledScripts[kCardPaint], CardLocation(session_->state.card, kCardPaint), &g);
    } catch (const std::exception& error) {
        DialogTools::ExceptionDialog(error, QStringLiteral("GameWindow.DrawPicture"));
    }
}

bool GameWindow::SpriteTouchesCardArea(const QVSprite& sprite, int32_t areaWidth, int32_t areaHeight)
{
    if (!sprite.TimeToDraw || sprite.hidden || !sprite.Final)
        return false;
    // Widened to 64 bits so that adding the width to an x near the 32-bit limit cannot overflow.
    const int64_t x = sprite.x;
    const int64_t y = sprite.y;
    // Edges count: a sprite 40 wide at x -40 ends at 0 and is drawn, at -41 it is not; one
    // starting exactly at areaWidth still is.
    return x <= areaWidth && y <= areaHeight && x + sprite.Final->Width() >= 0 && y + sprite.Final->Height() >= 0;
}

void GameWindow::MakeNewScrap()
{
    // A picture of the right size is kept, so changing between cards of the same layout allocates
    // nothing.
    if (blankPicture_ && blankPicture_->Width() == pictureWidth_ && blankPicture_->Height() == pictureHeight_)
        return;
    blankPicture_ = Picture::create(qMax(1, pictureWidth_), qMax(1, pictureHeight_), 32);
    // A null image means the memory could not be had. The picture is dropped before the dialog, so
    // a paint meanwhile falls back to pictureWidth_ and pictureHeight_.
    if (blankPicture_->image().isNull()) {
        blankPicture_.reset();
        DialogTools::Fatal(QStringLiteral("This application has run out of memory and must now quit."));
        session_->CloseUpGame(true);
        return;
    }
    if (const QVCardPtr shown = CurrentCard())
        blankPicture_->graphics().ForeColor = shown->BGColor;
}

void GameWindow::DrawBoxes()
{
    // Only queues a paint; Qt merges repeated requests into one.
    content_->update();
}

void GameWindow::Event_Paint(QPainter& painter)
{
    try {
        const QVCardPtr shown = CurrentCard();
        const int32_t code = windowSize();
        // Frames exist only for codes 0 to 3 and once a card is shown.
        if (session_->state.card < 1 || !shown || code < 0 || code > 3)
            return;
        const int32_t wo = GameMethods::GetWidthOffset(code);
        const int32_t ho = GameMethods::GetHeightOffset(code);
        const QColor back = shown->BGColor;
        if (shown->WidePicture) {
            // A frame that is switched off is still drawn, in the card's background colour, which
            // wipes out one left by the previous card.
            outline(painter, shown->FramePict ? kFrameColour : back, 4, 4, 542 + 2 * wo, 293 + ho);
            return;
        }
        // With zero offsets this strip fills x 273 to 276, the gap between the picture frame (4 to
        // 272) and the text frame (277 to 545).
        painter.fillRect(273 + wo, 4, 4, 293 + ho, back);
        outline(painter, shown->FramePict ? kFrameColour : back, 4, 4, 269 + wo, 293 + ho);
        outline(painter, shown->FrameTxt ? kFrameColour : back, 277 + wo, 4, 269 + wo, 293 + ho);
        // A white line inside the text frame, drawn whether or not that frame is switched on.
        outline(painter, Qt::white, 278 + wo, 5, 266 + wo, 290 + ho);
    } catch (const std::exception& error) {
        DialogTools::ExceptionDialog(error, QStringLiteral("GameWindow.DrawBoxes"));
    }
}
