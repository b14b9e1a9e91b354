// The card canvas: drawing the card picture and the frames around it.
#include "editor/mainwin.h"

#include <QPainter>

// Asks the card canvas for a repaint, which Qt carries out later, and draws the plain grey frames
// of the text and picture areas.
void MainWin::DrawPicture()
{
    Canvas1->update();
}

PicturePtr MainWin::DrawCAs(const PicturePtr& picture)
{
    return picture;
}

PicturePtr MainWin::CATempPicture()
{
    // The picture is made anew only when the canvas size has changed; otherwise it comes back with
    // its earlier contents.
    if (!CATP || CATP->Width() != Canvas1->width() || CATP->Height() != Canvas1->height())
        CATP = Picture::create(Canvas1->width(), Canvas1->height());
    return CATP;
}

void MainWin::ChangeColor(const QColor& colour)
{
}

void MainWin::ChangeThick(int32_t width)
{
}

void MainWin::UpdateCoordinates()
{
}

void MainWin::EditField1_TextChange()
{
    SetAltered(true);
}

void MainWin::txtlines_Paint(QPainter& painter)
{
    // One pixel less each way, since drawRect's outline reaches one pixel further than its size.
    painter.setPen(QColor(98, 98, 98));
    painter.drawRect(0, 0, txtlines->width() - 1, txtlines->height() - 1);
}

void MainWin::Piclines_Paint(QPainter& painter)
{
    painter.setPen(QColor(98, 98, 98));
    painter.drawRect(0, 0, Piclines->width() - 1, Piclines->height() - 1);
}

void MainWin::FocusRing_Paint(QPainter& painter)
{
}
