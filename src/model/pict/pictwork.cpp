#include "model/pict/pictwork.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QRect>
#include <QString>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Aliased fills: each edge is looked at once for every band of 64 rows; each
// row's crossings go into a search tree keyed by their place in the row,
// which edges met in order of place turn into a list as long as the row's
// crossings or its width; every pixel of the area may be filled.
constexpr qint64 EdgeWork = 16;
constexpr int BandRows = 64;
constexpr qint64 CrossingWork = 32;
constexpr qint64 SearchStepQuarters = 3; // a step's work, in quarters of a nanosecond
constexpr qint64 PixelsPerNanosecond = 16;

// Antialiased text: every glyph's edges are walked down each row of its line,
// once for every band of rows the rasterizer renders apart; the glyphs in
// sight put their cells into each row's sorted list, whose length grows with
// the glyphs side by side up to the width of the area, and their slanted
// edges are walked again for each band.
constexpr qint64 GlyphRowWork = 250;
constexpr qint64 GlyphRowBandTenths = 7; // for each row of the line, in tenths of a nanosecond
constexpr qint64 SeenGlyphRowWork = 250;
constexpr qint64 SeenGlyphRowBandTenths = 20;
constexpr qint64 CellSearchWork = 40;
constexpr qint64 MostGlyphsSearched = 100;

constexpr qint64 ClipRectangleWork = 8;

} // namespace

qint64 PictWork::fill(const QPainterPath& shape, const QTransform& transform, const QRect& area)
{
    // The edges that cross each row's centre, counted by where they start and end.
    const int rows = std::max(area.height(), 0);
    std::vector<qint64> changes(size_t(rows) + 1, 0);
    qint64 edges = 0;
    double lastY = 0;
    for (int i = 0; i < shape.elementCount(); ++i) {
        const QPainterPath::Element& e = shape.elementAt(i);
        const double y = transform.map(QPointF(e.x, e.y)).y() - area.top();
        if (!e.isMoveTo()) {
            ++edges;
            const double first = std::clamp(std::ceil(std::min(y, lastY) - 0.5), 0.0, double(rows));
            const double end = std::clamp(std::ceil(std::max(y, lastY) - 0.5), 0.0, double(rows));
            if (first < end) {
                ++changes[size_t(first)];
                --changes[size_t(end)];
            }
        }
        lastY = y;
    }
    const qint64 places = qint64(std::max(area.width(), 0)) + 1;
    qint64 crossings = 0;
    qint64 steps = 0;
    qint64 here = 0;
    for (int row = 0; row < rows; ++row) {
        here += changes[size_t(row)];
        crossings += here;
        steps += here * std::min(here, places);
    }
    const qint64 bands = rows / BandRows + 1;
    const qint64 pixels = qint64(rows) * std::max(area.width(), 0);
    return edges * (EdgeWork + bands) + CrossingWork * crossings + SearchStepQuarters * steps / 4
        + pixels / PixelsPerNanosecond;
}

qint64 PictWork::text(const QString& text, const QFont& font, const QTransform& transform, const QRect& area)
{
    const QFontMetricsF metrics(font);
    const QRectF line = transform.mapRect(QRectF(0, 0, metrics.height(), metrics.height()));
    const qint64 rows = qint64(std::min(line.height(), double(std::max(area.height(), 0)))) + 1;
    // No glyph is narrower than a quarter of the line's height.
    const double narrowest = std::max(line.width() / 4, 1.0);
    const qint64 glyphs = text.size();
    const qint64 seen = std::min<qint64>(glyphs, qint64(std::max(area.width(), 0) / narrowest) + 1);
    return rows * (glyphs * (GlyphRowWork + GlyphRowBandTenths * rows / 10)
                   + seen * (SeenGlyphRowWork + SeenGlyphRowBandTenths * rows / 10
                             + CellSearchWork * std::min(seen, MostGlyphsSearched)));
}

qint64 PictWork::clip(qint64 rectangles)
{
    return ClipRectangleWork * rectangles;
}
