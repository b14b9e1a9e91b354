#include "model/pict/pictshapes.h"

#include <algorithm>
#include <cmath>

#include "model/pict/pictwork.h"

namespace PictShapes {

namespace {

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

QPainterPath glyphs(const QPointF& origin, const QFont& font, const QString& text)
{
    QPainterPath path;
    path.addText(origin, font, text);
    return path;
}

std::vector<QPainterPath> inSight(const QPainterPath& glyphs, const QTransform& transform, const QRect& area)
{
    // The outlines, last first, with their places and cells on the canvas.
    struct Outline {
        int start = 0;
        int end = 0;
        QRectF box;
        qint64 cells = 0;
    };
    std::vector<Outline> outlines;
    const QRectF sight(area.adjusted(-1, -1, 1, 1));
    int end = glyphs.elementCount();
    for (int start = end - 1; start >= 0; --start) {
        if (start > 0 && !glyphs.elementAt(start).isMoveTo())
            continue;
        Outline outline { start, end, {}, 0 };
        QPointF low = transform.map(QPointF(glyphs.elementAt(start)));
        QPointF high = low;
        QPointF last = low;
        for (int i = start + 1; i < end; ++i) {
            const QPointF p = transform.map(QPointF(glyphs.elementAt(i)));
            low = QPointF(std::min(low.x(), p.x()), std::min(low.y(), p.y()));
            high = QPointF(std::max(high.x(), p.x()), std::max(high.y(), p.y()));
            outline.cells += qint64(std::abs(p.x() - last.x()) + std::abs(p.y() - last.y())) + 1;
            last = p;
        }
        outline.box = QRectF(low, high);
        end = start;
        // An outline that does not reach into the area changes nothing there.
        if (high.x() >= sight.left() && low.x() <= sight.right() && high.y() >= sight.top() && low.y() <= sight.bottom())
            outlines.push_back(outline);
    }
    // A group may end before an outline only where every later outline lies
    // in columns left of every earlier one: a glyph's holes stay with it.
    const size_t count = outlines.size();
    std::vector<double> earlierLeft(count);
    std::vector<double> laterRight(count);
    for (size_t i = 0; i < count; ++i)
        earlierLeft[i] = std::min(i > 0 ? earlierLeft[i - 1] : qInf(), std::floor(outlines[i].box.left()));
    for (size_t i = count; i-- > 0;)
        laterRight[i] = std::max(i + 1 < count ? laterRight[i + 1] : -qInf(), std::ceil(outlines[i].box.right()));
    std::vector<QPainterPath> groups;
    QPainterPath group;
    QRectF groupBox;
    qint64 groupCells = 0;
    for (size_t i = 0; i < count; ++i) {
        const Outline& outline = outlines[i];
        const QRectF box = group.isEmpty() ? outline.box : groupBox | outline.box;
        if (!group.isEmpty() && laterRight[i] <= earlierLeft[i - 1]
            && PictWork::bands(qint64(box.height()) + 1, groupCells + outline.cells) > 1) {
            groups.push_back(group);
            group = QPainterPath();
        }
        if (group.isEmpty()) {
            group.setFillRule(glyphs.fillRule());
            groupBox = outline.box;
            groupCells = 0;
        }
        for (int k = outline.start; k < outline.end; ++k) {
            const QPainterPath::Element& e = glyphs.elementAt(k);
            const QPointF p = transform.map(QPointF(e));
            if (e.isMoveTo()) {
                group.moveTo(p);
            } else if (e.isLineTo()) {
                group.lineTo(p);
            } else {
                group.cubicTo(p, transform.map(QPointF(glyphs.elementAt(k + 1))), transform.map(QPointF(glyphs.elementAt(k + 2))));
                k += 2;
            }
        }
        groupBox |= outline.box;
        groupCells += outline.cells;
    }
    if (!group.isEmpty())
        groups.push_back(group);
    return groups;
}

QPainterPath line(const QPoint& from, const QPoint& to, const QSize& pen)
{
    QPainterPath path;
    if (!penDraws(pen))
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
    if (!penDraws(pen))
        return {};
    return ring(rect(r), rect(inset(r, pen)));
}

QPainterPath frameRoundRect(const QRect& r, const QSize& oval, const QSize& pen)
{
    if (!penDraws(pen))
        return {};
    const QSize innerOval(std::max(oval.width() - 2 * pen.width(), 0), std::max(oval.height() - 2 * pen.height(), 0));
    return ring(roundRect(r, oval), roundRect(inset(r, pen), innerOval));
}

QPainterPath frameOval(const QRect& r, const QSize& pen)
{
    if (!penDraws(pen))
        return {};
    return ring(oval(r), oval(inset(r, pen)));
}

QPainterPath frameArc(const QRect& r, int start, int arc, const QSize& pen)
{
    if (!penDraws(pen))
        return {};
    return frameOval(r, pen).intersected(wedge(r, start, arc));
}

QRegion frameRegion(const QRegion& shape, const QSize& pen)
{
    if (!penDraws(pen))
        return {};
    const int w = pen.width();
    const int h = pen.height();
    const QRegion inside = shape & shape.translated(w, 0) & shape.translated(-w, 0) & shape.translated(0, h)
        & shape.translated(0, -h);
    return shape - inside;
}

bool penDraws(const QSize& pen)
{
    return pen.width() > 0 && pen.height() > 0;
}

} // namespace PictShapes
