/*
 * Paints a two-segment switch and turns mouse presses into a change of Selected. All drawing goes
 * through drawScrap, which fills the off-screen picture; paintEvent runs it again before copying
 * to the screen, so a resize or a changed text shows at the next paint. A press updates Selected
 * first, then redraws, and raises Change last, so that listeners read the new value.
 */
#include "media/manager/tabbar.h"

#include "framework/core/cursorservices.h"
#include "framework/graphics/editorartwork.h"
#include "media/manager/smallsystemfont.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace {

void drawPiece(QPainter& painter, double x, const PicturePtr& piece)
{
    // A missing picture is skipped; the cast drops the fraction so that artwork lands on whole
    // pixels.
    if (piece)
        painter.drawImage(QPointF(int(x), 0), piece->composited());
}

void drawIcon(QPainter& painter, double x, const PicturePtr& icon)
{
    if (icon)
        painter.drawImage(QPointF(int(x), 3), icon->composited());
}

} // namespace

TabBar::TabBar(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Qt no longer clears the background, so paintEvent has to supply the pixels itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TabBar::open()
{
    emit Open();
    // At least one pixel wide, because a QImage of width 0 is null and cannot be painted on.
    scrap = QImage(qMax(1, width()), BarHeight, QImage::Format_ARGB32);
    scrap.fill(Qt::white);
}

void TabBar::Draw()
{
    drawScrap();
    update();
}

void TabBar::drawScrap()
{
    CursorServices::ModalScope noWaitCursor;
    const int w = qMax(1, width());
    const double W = w;
    if (scrap.width() != w) {
        scrap = QImage(w, BarHeight, QImage::Format_ARGB32);
        scrap.fill(Qt::white);
    }
    QPainter painter(&scrap);
    const bool left = Selected == 0;
    drawPiece(painter, 0, left ? EditorArtwork::tabbarstartblue() : EditorArtwork::tabbarstart());
    // At width 200 the left tiles stand at 10 to 90, the middle piece at 100 and the right tiles
    // at 101 to 181. The end piece is drawn last, at 190, over what the last tile left there.
    for (double x = 10; x <= (W - 21) / 2 + 10; x += 10)
        drawPiece(painter, x, left ? EditorArtwork::tabbargutsblue() : EditorArtwork::tabbarguts());
    drawPiece(painter, W / 2, EditorArtwork::tabbarmid());
    for (double x = int(W / 2 + 1); x <= W - 10; x += 10)
        drawPiece(painter, x, left ? EditorArtwork::tabbarguts() : EditorArtwork::tabbargutsblue());
    drawPiece(painter, W - 10, left ? EditorArtwork::tabbarend() : EditorArtwork::tabbarendblue());

    const QFont font = SmallSystemFont();
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const double leftWidth = metrics.horizontalAdvance(LeftText);
    // Icon and label are centred as a pair on the quarter point. At width 200 a label 40 wide
    // starts at 50 - 20 + 10 = 40 and its icon at 20.
    if (!LeftText.isEmpty())
        painter.drawText(QPointF(int(W / 4 - leftWidth / 2 + 10), 15), LeftText);
    drawIcon(painter, W / 4 - leftWidth / 2 - 10, LeftIcon);
    const double rightWidth = metrics.horizontalAdvance(RightText);
    if (!RightText.isEmpty())
        painter.drawText(QPointF(int(3 * W / 4 - rightWidth / 2 + 10), 15), RightText);
    drawIcon(painter, 3 * W / 4 - rightWidth / 2 - 10, RightIcon);
}

void TabBar::paintEvent(QPaintEvent*)
{
    drawScrap();
    QPainter painter(this);
    painter.drawImage(0, 0, scrap);
}

void TabBar::mousePressEvent(QMouseEvent* event)
{
    // Not handled: the bar does not follow the mouse after the press.
    event->ignore();
    // A press exactly on the middle counts as left. One on the selected half returns below without
    // a redraw or a signal.
    const bool rightHalf = event->position().x() > width() / 2.0;
    if (rightHalf && Selected == 0)
        Selected = 1;
    else if (!rightHalf && Selected == 1)
        Selected = 0;
    else
        return;
    Draw();
    emit Change();
}
