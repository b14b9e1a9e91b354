/*
 * Keeps one picture and, whenever it is replaced or the widget needs painting, draws it composited
 * over white.
 */
#include "editor/effects/picturepreview.h"

#include <QPainter>

PicturePreview::PicturePreview(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Qt no longer clears the background, so paintEvent() must fill the whole widget itself, even
    // without a picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PicturePreview::setPicture(PicturePtr picture)
{
    picture_ = std::move(picture);
    update();
}

void PicturePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (picture_)
        painter.drawImage(0, 0, picture_->composited());
}
