/*
 * Builds a table of running colour sums with one extra row and column of zeros, so that look-ups
 * at the left and top edges need no special case. The constructor fills it in one pass; average
 * divides what sum returns by the pixel count.
 */
#include "editor/effects/summedareatable.h"

SummedAreaTable::SummedAreaTable(const QImage& image)
    : width_(image.width()), height_(image.height()), sums_(size_t(width_ + 1) * (height_ + 1) * 3, 0)
{
    const size_t stride = size_t(width_ + 1) * 3;
    for (int y = 0; y < height_; ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const uint32_t* above = &sums_[size_t(y) * stride];
        uint32_t* row = &sums_[size_t(y + 1) * stride];
        uint32_t red = 0, green = 0, blue = 0;
        for (int x = 0; x < width_; ++x) {
            const QRgb p = pixels[x];
            red += qRed(p);
            green += qGreen(p);
            blue += qBlue(p);
            const size_t i = size_t(x + 1) * 3;
            // The row so far plus everything above it: pixel x goes to column x + 1.
            row[i] = above[i] + red;
            row[i + 1] = above[i + 1] + green;
            row[i + 2] = above[i + 2] + blue;
        }
    }
}

QRgb SummedAreaTable::average(int x0, int y0, int x1, int y1) const
{
    // The rectangle must hold at least one pixel, since count is the divisor.
    const Sum s = sum(x0, y0, x1, y1);
    const uint64_t count = uint64_t(x1 - x0) * uint64_t(y1 - y0);
    return qRgb(int(s.red / count), int(s.green / count), int(s.blue / count));
}
