/*
 * Paints three icons on square images: each public method makes a transparent image, sets up a
 * painter through begin() and draws in 128-unit coordinates, so the numbers below are units and
 * not pixels. The painter's pen and brush carry over from one call to the next and later shapes
 * cover earlier ones, so the order of the calls matters.
 */
#include "framework/graphics/systemiconartwork.h"

#include <QPainter>
#include <QPainterPath>

namespace {
QImage blank(int edge)
{
    // A new QImage holds uninitialised pixels, so the fill is needed wherever no shape is drawn.
    QImage image(edge, edge, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Drawing happens on a 128-unit square scaled to the edge.
void begin(QPainter& painter, int edge)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // At an edge of 32 the factor is 0.25, so a pen 3 units wide covers 0.75 of a pixel.
    painter.scale(edge / 128.0, edge / 128.0);
}

void card(QPainter& painter, const QRectF& area, const QColor& fill)
{
    painter.setPen(QPen(QColor(40, 40, 40), 3));
    painter.setBrush(fill);
    painter.drawRoundedRect(area, 8, 8);
}

// A stack of three cards; the front one shows a picture and a button.
void cardStack(QPainter& painter, const QRectF& front)
{
    // Back to front: with the front card at (30, 30) the others lie at (14, 14) and (22, 22).
    // These offsets stay the same for a smaller stack.
    card(painter, front.translated(-16, -16), QColor(70, 120, 200));
    card(painter, front.translated(-8, -8), QColor(90, 170, 90));
    card(painter, front, Qt::white);
    // For a front card 90 wide at x = 30, the picture starts at 40.8 and is 68.4 wide.
    const QRectF picture(front.x() + front.width() * 0.12, front.y() + front.height() * 0.12,
                         front.width() * 0.76, front.height() * 0.45);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 200, 60));
    painter.drawRect(picture);
    painter.setBrush(QColor(220, 70, 50));
    painter.drawEllipse(picture.center(), picture.height() * 0.25, picture.height() * 0.25);
    painter.setBrush(QColor(120, 120, 120));
    painter.drawRoundedRect(QRectF(front.x() + front.width() * 0.3, front.y() + front.height() * 0.7,
                                   front.width() * 0.4, front.height() * 0.14),
                            4, 4);
}
}

QImage SystemIconArtwork::application(int edge)
{
    QImage image = blank(edge);
    QPainter painter(&image);
    begin(painter, edge);
    cardStack(painter, QRectF(30, 30, 90, 90));
    return image;
}

QImage SystemIconArtwork::note(int edge)
{
    QImage image = blank(edge);
    QPainter painter(&image);
    begin(painter, edge);
    painter.setPen(QPen(QColor(20, 60, 140), 4));
    painter.setBrush(QColor(60, 120, 220));
    painter.drawEllipse(QRectF(8, 8, 112, 112));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(56, 26, 16, 16));
    painter.drawRoundedRect(QRectF(56, 52, 16, 50), 4, 4);
    return image;
}

QImage SystemIconArtwork::projectDocument(int edge)
{
    QImage image = blank(edge);
    QPainter painter(&image);
    begin(painter, edge);
    QPainterPath page;
    page.moveTo(20, 6);
    page.lineTo(84, 6);
    page.lineTo(108, 30);
    page.lineTo(108, 122);
    page.lineTo(20, 122);
    page.closeSubpath();
    painter.setPen(QPen(QColor(40, 40, 40), 3));
    painter.setBrush(Qt::white);
    painter.drawPath(page);
    // Only the brush changes, so the folded corner keeps the page's dark outline.
    painter.setBrush(QColor(220, 220, 220));
    painter.drawPolygon(QPolygonF({QPointF(84, 6), QPointF(84, 30), QPointF(108, 30)}));
    // The rearmost card starts at (32, 42) and the front one ends at (100, 110), so the stack
    // stays within the page.
    cardStack(painter, QRectF(48, 58, 52, 52));
    return image;
}
