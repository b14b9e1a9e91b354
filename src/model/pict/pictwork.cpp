#include "model/pict/pictwork.h"

#include <QPainterPath>
#include <QRect>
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

// Antialiased fills of text: a fill begun and ended; its edges walked down
// every row they cross, again for each band of rows; a cell for each pixel
// an edge passes; and each cell's place searched in its row's sorted list,
// up to the row's width. A band holds what the rasterizer's pool of 4 KiB
// holds: 8 bytes a row and 24 a cell.
constexpr qint64 GroupWork = 6144;
constexpr qint64 EdgeRowWork = 16;
constexpr qint64 CellWork = 40;
constexpr qint64 CellSearchQuarters = 6;
constexpr qint64 RasterPoolBytes = 4096;
constexpr qint64 RasterRowBytes = 8;
constexpr qint64 RasterCellBytes = 24;

constexpr qint64 ClipRectangleWork = 8;

// An arc's frame: a fixed part, and a part that grows with the oval's larger
// side up to the side past which the flattened outlines stop growing.
constexpr qint64 ArcFrameWork = 16'000;
constexpr qint64 ArcFrameSideWork = 12'000;
constexpr int ArcFrameLargestSide = 256;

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

qint64 PictWork::text(const std::vector<QPainterPath>& groups, const QRect& area)
{
    const int rows = std::max(area.height(), 0);
    const double width = std::max(area.width(), 0) + 1;
    std::vector<double> cellsByRow;
    qint64 work = 0;
    for (const QPainterPath& group : groups) {
        // Each edge's rows and cells, and its cells in each row of the area it crosses.
        const QRectF box = group.controlPointRect();
        const int top = std::clamp(int(std::floor(box.top())) - area.top(), 0, rows);
        const int bottom = std::clamp(int(std::ceil(box.bottom())) - area.top() + 1, top, rows);
        cellsByRow.assign(size_t(bottom - top) + 1, 0);
        qint64 edgeRows = 0;
        qint64 cells = 0;
        QPointF last;
        for (int i = 0; i < group.elementCount(); ++i) {
            const QPointF p = group.elementAt(i);
            if (!group.elementAt(i).isMoveTo()) {
                const double dx = std::abs(p.x() - last.x());
                const double dy = std::abs(p.y() - last.y());
                edgeRows += qint64(dy) + 1;
                cells += qint64(dx + dy) + 1;
                const int first = std::clamp(int(std::floor(std::min(p.y(), last.y()))) - area.top(), top, bottom);
                const int end = std::clamp(int(std::floor(std::max(p.y(), last.y()))) - area.top() + 1, first, bottom);
                const double perRow = std::min(std::max(1.0, dx / std::max(dy, 1.0)), width);
                cellsByRow[size_t(first - top)] += perRow;
                cellsByRow[size_t(end - top)] -= perRow;
            }
            last = p;
        }
        double inRow = 0;
        double searched = 0;
        for (int row = top; row < bottom; ++row) {
            inRow += cellsByRow[size_t(row - top)];
            searched += inRow * std::min(inRow, width);
        }
        work += GroupWork + EdgeRowWork * bands(bottom - top, cells) * edgeRows + CellWork * cells
            + qint64(CellSearchQuarters * searched / 4);
    }
    return work;
}

qint64 PictWork::bands(qint64 rows, qint64 cells)
{
    const qint64 needed = (RasterRowBytes * rows + RasterCellBytes * cells + RasterPoolBytes - 1) / RasterPoolBytes;
    return std::clamp<qint64>(needed, 1, std::max<qint64>(rows, 1));
}

qint64 PictWork::clip(qint64 rectangles)
{
    return ClipRectangleWork * rectangles;
}

qint64 PictWork::arcFrame(const QRect& oval)
{
    const int side = std::clamp(std::max(oval.width(), oval.height()), 0, ArcFrameLargestSide);
    return ArcFrameWork + ArcFrameSideWork * side;
}
