#pragma once

#include <QFont>
#include <QPainterPath>
#include <QPolygon>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QTransform>
#include <vector>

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

// The outlines of the glyphs of `text` with its baseline's left end at `origin`.
QPainterPath glyphs(const QPointF& origin, const QFont& font, const QString& text);
// The outlines of `glyphs` (drawing coordinates, mapped by `transform` onto
// the canvas) that reach into the canvas pixels `area`, in canvas pixels,
// from the last glyph to the first, in groups that each lie in columns of
// pixels of their own and, where glyphs allow, are small enough for the
// antialiasing rasterizer to render in one band of rows (see
// PictWork::bands): it walks every edge of a fill again for each band, so one
// fill of a long or tall line of text takes time with the square of its
// glyphs, and it keeps each row's cells in a list sorted by place and
// searched from its start, so cells met from right to left are found at once.
// Filled one after the other, the groups give the pixels that one fill of
// them all gives. In canvas pixels, curves are flattened as they are drawn,
// not before a painter's scaling stretches them.
std::vector<QPainterPath> inSight(const QPainterPath& glyphs, const QTransform& transform, const QRect& area);

// What the pen covers going from `from` to `to`.
QPainterPath line(const QPoint& from, const QPoint& to, const QSize& pen);

QPainterPath frameRect(const QRect& r, const QSize& pen);
QPainterPath frameRoundRect(const QRect& r, const QSize& oval, const QSize& pen);
QPainterPath frameOval(const QRect& r, const QSize& pen);
QPainterPath frameArc(const QRect& r, int start, int arc, const QSize& pen);
// The part of `region` within a pen's reach of its edge.
QRegion frameRegion(const QRegion& region, const QSize& pen);

// Whether a pen of that size draws at all.
bool penDraws(const QSize& pen);

} // namespace PictShapes
