#include "model/pict/pictshapes.h"

#include <algorithm>

namespace PictShapes {

namespace {

bool draws(const QSize& pen)
{
    return pen.width() > 0 && pen.height() > 0;
}

QRect inset(const QRect& r, const QSize& pen)
{
    return r.adjusted(pen.width(), pen.height(), -pen.width(), -pen.height());
}

// The outer shape less the inner one; all of it when the inner is empty.
QPainterPath ring(const QPainterPath& outer, const QPainterPath& inner)
{
    QPainterPath result = outer;
    if (!inner.isEmpty())
        result.addPath(inner);
    result.setFillRule(Qt::OddEvenFill);
    return result;
}

} // namespace

QPainterPath rect(const QRect& r)
{
    QPainterPath path;
    if (r.isValid())
        path.addRect(r);
    return path;
}

QPainterPath roundRect(const QRect& r, const QSize& oval)
{
    QPainterPath path;
    if (r.isValid()) {
        const double rx = std::clamp(oval.width(), 0, r.width()) / 2.0;
        const double ry = std::clamp(oval.height(), 0, r.height()) / 2.0;
        path.addRoundedRect(QRectF(r), rx, ry, Qt::AbsoluteSize);
    }
    return path;
}

QPainterPath oval(const QRect& r)
{
    QPainterPath path;
    if (r.isValid())
        path.addEllipse(QRectF(r));
    return path;
}

QPainterPath wedge(const QRect& r, int start, int arc)
{
    QPainterPath path;
    if (!r.isValid() || arc == 0)
        return path;
    const int sweep = std::clamp(arc, -360, 360);
    path.moveTo(QRectF(r).center());
    path.arcTo(QRectF(r), 90.0 - start, -sweep);
    path.closeSubpath();
    return path;
}

QPainterPath polygon(const QPolygon& points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

QPainterPath region(const QRegion& region)
{
    QPainterPath path;
    path.addRegion(region);
    return path;
}

QPainterPath line(const QPoint& from, const QPoint& to, const QSize& pen)
{
    QPainterPath path;
    if (!draws(pen))
        return path;
    // The pen's rectangle swept from one end to the other: its corners at the
    // start, those the sweep leaves behind at the end, in order round it.
    const QPointF p(from);
    const QPointF q(to);
    const QPointF right(pen.width(), 0);
    const QPointF down(0, pen.height());
    const bool rightward = to.x() >= from.x();
    const bool downward = to.y() >= from.y();
    QPolygonF corners;
    if (rightward && downward)
        corners = { p, p + right, q + right, q + right + down, q + down, p + down };
    else if (rightward)
        corners = { p, q, q + right, q + right + down, p + right + down, p + down };
    else if (downward)
        corners = { p, p + right, p + right + down, q + right + down, q + down, q };
    else
        corners = { q, q + right, p + right, p + right + down, p + down, q + down };
    path.addPolygon(corners);
    path.closeSubpath();
    return path;
}

QPainterPath frameRect(const QRect& r, const QSize& pen)
{
    if (!draws(pen))
        return {};
    return ring(rect(r), rect(inset(r, pen)));
}

QPainterPath frameRoundRect(const QRect& r, const QSize& oval, const QSize& pen)
{
    if (!draws(pen))
        return {};
    const QSize innerOval(std::max(oval.width() - 2 * pen.width(), 0), std::max(oval.height() - 2 * pen.height(), 0));
    return ring(roundRect(r, oval), roundRect(inset(r, pen), innerOval));
}

QPainterPath frameOval(const QRect& r, const QSize& pen)
{
    if (!draws(pen))
        return {};
    return ring(oval(r), oval(inset(r, pen)));
}

QPainterPath frameArc(const QRect& r, int start, int arc, const QSize& pen)
{
    if (!draws(pen))
        return {};
    return frameOval(r, pen).intersected(wedge(r, start, arc));
}

QPainterPath frameRegion(const QRegion& shape, const QSize& pen)
{
    if (!draws(pen))
        return {};
    const int w = pen.width();
    const int h = pen.height();
    const QRegion inside = shape & shape.translated(w, 0) & shape.translated(-w, 0) & shape.translated(0, h)
        & shape.translated(0, -h);
    return region(shape - inside);
}

} // namespace PictShapes
