/*
 * Blends the lines along an image's four edges toward a light or a dark value. apply runs one pass
 * per edge over the same pixels, and shadeLine finds each line's span and blends it through shade.
 * Later passes work on what earlier ones left, so pixels where two edges meet are shaded more than
 * once.
 */
#include "editor/effects/bevelshading.h"

#include "framework/core/numbers.h"

#include <algorithm>

namespace {

constexpr int Light = 225;
constexpr int Dark = 30;

int shade(int component, int colour, int pen)
{
    // The weights add up to 16, so the result stays within 0 to 255. Component 100 with colour 225
    // and pen 4 gives (900 + 1200) / 16 = 131.
    return (pen * colour + (16 - pen) * component) / 16;
}

QRgb shade(QRgb p, int colour, int pen)
{
    return qRgb(shade(qRed(p), colour, pen), shade(qGreen(p), colour, pen), shade(qBlue(p), colour, pen));
}

enum class Edge { Top, Left, Bottom, Right };

// Shades the pixels of one line: a row (top, bottom) or a column (left, right)
// from `from` to `to` in either order, clipped to the image.
void shadeLine(QImage& image, Edge edge, int64_t i, int colour, int pen)
{
    const int64_t width = image.width();
    const int64_t height = image.height();
    const bool horizontal = edge == Edge::Top || edge == Edge::Bottom;
    const int64_t across = horizontal ? height : width;
    const int64_t along = horizontal ? width : height;
    const int64_t at = (edge == Edge::Top || edge == Edge::Left) ? i : across - 1 - i;
    if (at < 0 || at >= across)
        return;
    const int64_t first = std::max<int64_t>(std::min(i, along - i - 1), 0);
    const int64_t last = std::min<int64_t>(std::max(i, along - i - 1), along - 1);
    if (horizontal) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(int(at)));
        for (int64_t x = first; x <= last; ++x)
            row[x] = shade(row[x], colour, pen);
    } else {
        for (int64_t y = first; y <= last; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
            row[at] = shade(row[at], colour, pen);
        }
    }
}

} // namespace

void BevelShading::apply(QImage& image, int32_t lines)
{
    const struct {
        Edge edge;
        int colour;
    } passes[] = {{Edge::Top, Light}, {Edge::Left, Light}, {Edge::Bottom, Dark}, {Edge::Right, Dark}};
    const int64_t across = std::max(image.width(), image.height());
    for (const auto& pass : passes) {
        double s = 0;
        // Lines past the far edge touch no pixel.
        const int64_t count = std::min<int64_t>(lines, across);
        for (int64_t i = 0; i < count; ++i) {
            // With 4 lines the pen runs 3, 6, 9, 12. The sum starts again for each edge, and the
            // cap below absorbs rounding that would carry it past 12. Zero or negative lines never
            // reach this division.
            s += 12.0 / lines;
            const int pen = Numbers::toInt32(std::min(s, 12.0));
            // A pen of 0 would leave the components as they are, so the line is skipped.
            if (pen > 0)
                shadeLine(image, pass.edge, i, pass.colour, pen);
        }
    }
}
