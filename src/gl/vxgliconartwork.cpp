/*
 * Paints the alert icons with QPainter, in code rather than from image files. Each painting
 * function draws one icon with fixed coordinates on a 32 x 32 canvas, and icon() prepares that
 * canvas and picks the function by number. The ground stays transparent and the edges are
 * smoothed, so the image can be laid over any colour.
 */
#include "gl/vxgliconartwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {
void caution(QPainter& p)
{
    const QPolygonF triangle({QPointF(16, 2), QPointF(30, 29), QPointF(2, 29)});
    p.setPen(QPen(QColor(60, 40, 0), 1.5));
    p.setBrush(QColor(250, 200, 30));
    p.drawPolygon(triangle);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRect(QRectF(14.5, 10, 3, 11));
    p.drawEllipse(QRectF(14.5, 23, 3, 3));
}

void note(QPainter& p)
{
    p.setPen(QPen(QColor(20, 40, 90), 1.5));
    p.setBrush(QColor(230, 238, 255));
    p.drawRoundedRect(QRectF(3, 3, 26, 22), 5, 5);
    QPainterPath tail;
    // The tail starts at 24, just above the bubble's lower edge at 25, so its fill covers the
    // outline there and the two shapes join.
    tail.moveTo(9, 24);
    tail.lineTo(7, 30);
    tail.lineTo(15, 24);
    p.drawPath(tail);
    p.setPen(QPen(QColor(20, 40, 90), 2));
    for (int y : {9, 14, 19})
        p.drawLine(QPointF(8, y), QPointF(24, y));
}

void stop(QPainter& p)
{
    QPolygonF octagon;
    for (QPointF corner : {QPointF(10, 2), QPointF(22, 2), QPointF(30, 10), QPointF(30, 22), QPointF(22, 30),
                           QPointF(10, 30), QPointF(2, 22), QPointF(2, 10)})
        octagon << corner;
    p.setPen(QPen(QColor(90, 0, 0), 1.5));
    p.setBrush(QColor(210, 30, 30));
    p.drawPolygon(octagon);
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
}
}

QImage VXGLIconArtwork::icon(int kind)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case 0:
        caution(painter);
        break;
    case 1:
        note(painter);
        break;
    // Any number other than 0 and 1 gives the stop icon.
    default:
        stop(painter);
        break;
    }
    return image;
}
