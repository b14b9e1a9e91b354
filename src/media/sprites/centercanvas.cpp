/*
 * Draws the picture last handed in around the widget's centre, working out the position afresh at
 * each paint.
 */
#include "media/sprites/centercanvas.h"

#include "framework/core/numbers.h"

#include <QPainter>

CenterCanvas::CenterCanvas(QWidget* parent)
    : QWidget(parent)
{
}

void CenterCanvas::setimage(PicturePtr picture)
{
    image_ = std::move(picture);
    update();
}

QPoint CenterCanvas::origin() const
{
    if (!image_)
        return {};
    // A picture larger than the well gets negative offsets: widths 100 and 160 give -30.
    return {Numbers::toInt32(width() / 2.0 - image_->Width() / 2.0),
            Numbers::toInt32(height() / 2.0 - image_->Height() / 2.0)};
}

void CenterCanvas::paintEvent(QPaintEvent*)
{
    if (!image_)
        return;
    QPainter painter(this);
    painter.drawImage(origin(), image_->composited());
}
