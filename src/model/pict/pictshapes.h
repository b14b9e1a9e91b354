#pragma once

#include <QPainterPath>
#include <QPolygon>
#include <QRect>
#include <QRegion>
#include <QSize>

// The pixels that QuickDraw's shapes cover, as paths in drawing
// coordinates. Rectangles lie between pixels; a pen is a rectangle of `pen`
// hanging below and to the right of the point it is at, and a frame lies
// inside its shape.
namespace PictShapes {

QPainterPath rect(const QRect& r);
// `oval`: the width and height of the corner ovals.
QPainterPath roundRect(const QRect& r, const QSize& oval);
QPainterPath oval(const QRect& r);
// The wedge of the oval in `r` from `start` degrees (clockwise from twelve
// o'clock, 45 pointing at the top right corner) through `arc` degrees.
QPainterPath wedge(const QRect& r, int start, int arc);
QPainterPath polygon(const QPolygon& points);
QPainterPath region(const QRegion& region);

// What the pen covers going from `from` to `to`.
QPainterPath line(const QPoint& from, const QPoint& to, const QSize& pen);

QPainterPath frameRect(const QRect& r, const QSize& pen);
QPainterPath frameRoundRect(const QRect& r, const QSize& oval, const QSize& pen);
QPainterPath frameOval(const QRect& r, const QSize& pen);
QPainterPath frameArc(const QRect& r, int start, int arc, const QSize& pen);
QPainterPath frameRegion(const QRegion& region, const QSize& pen);

} // namespace PictShapes
