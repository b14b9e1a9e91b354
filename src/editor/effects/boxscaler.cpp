/*
 * Scales by averaging: spans() works out which source pixels each visible column and row takes,
 * and draw() then asks the SummedAreaTable for the average of each column and row pairing. The
 * spans are computed once per call instead of once per pixel. Their arithmetic is in 64-bit
 * integers, so no rounding of reals can shift a boundary.
 */
#include "editor/effects/boxscaler.h"

#include "editor/effects/summedareatable.h"

#include <cstdint>
#include <vector>

namespace {

// The denominator must be positive. Division truncates towards zero, which is already the ceiling
// for a negative numerator: 7 / 2 is raised from 3 to 4, while -7 / 2 stays at -3.
int64_t ceilDiv(int64_t numerator, int64_t denominator)
{
    const int64_t q = numerator / denominator;
    return (numerator % denominator != 0 && numerator > 0) ? q + 1 : q;
}

struct Span {
    int first, end;
};

// The source span (from 0 to sourceLength) of destination pixels first..end-1
// of destLength. Source pixel k falls on destination pixel i when its centre
// k + 0.5, scaled, lies in [i, i + 1).
std::vector<Span> spans(int sourceLength, int destLength, int first, int end)
{
    std::vector<Span> result;
    result.reserve(size_t(end - first));
    const int64_t s = sourceLength;
    const int64_t d = destLength;
    for (int64_t i = first; i < end; ++i) {
        // With s = 4 and d = 2, pixel 0 gets ceil(-2 / 4) = 0 to ceil(6 / 4) = 2; pixel 1 starts
        // at that same 2, so neighbours neither overlap nor leave a gap.
        int64_t k0 = ceilDiv(2 * i * s - d, 2 * d);
        int64_t k1 = ceilDiv(2 * (i + 1) * s - d, 2 * d);
        // No centre falls here: with s = 2 and d = 4, pixel 2 gets 1 to 1 and takes source pixel 5
        // * 2 / 8 = 1 instead.
        if (k1 <= k0) {
            k0 = (2 * i + 1) * s / (2 * d);
            k1 = k0 + 1;
        }
        result.push_back({int(qBound<int64_t>(0, k0, s - 1)), int(qBound<int64_t>(1, k1, s))});
    }
    return result;
}

} // namespace

void BoxScaler::draw(const SummedAreaTable& source, QRect from, QImage& target, QRect to)
{
    from = from.intersected(QRect(0, 0, source.width(), source.height()));
    if (from.isEmpty() || to.isEmpty())
        return;
    const QRect visible = to.intersected(target.rect());
    if (visible.isEmpty())
        return;
    // Offsets count from the unclipped rectangle, so cutting the drawing at the target's edge does
    // not change its scale.
    const std::vector<Span> columns =
        spans(from.width(), to.width(), visible.left() - to.left(), visible.right() + 1 - to.left());
    const std::vector<Span> rows =
        spans(from.height(), to.height(), visible.top() - to.top(), visible.bottom() + 1 - to.top());
    for (int j = 0; j < int(rows.size()); ++j) {
        auto* line = reinterpret_cast<QRgb*>(target.scanLine(visible.top() + j)) + visible.left();
        const int y0 = from.top() + rows[size_t(j)].first;
        const int y1 = from.top() + rows[size_t(j)].end;
        for (int i = 0; i < int(columns.size()); ++i)
            line[i] = source.average(from.left() + columns[size_t(i)].first, y0,
                                     from.left() + columns[size_t(i)].end, y1);
    }
}
