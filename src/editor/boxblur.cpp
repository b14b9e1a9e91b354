#include "editor/boxblur.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

struct Window {
    int first, end;
};

// The window of each of length positions: 2a wide from a before it.
std::vector<Window> windows(int length, int64_t amount)
{
    std::vector<Window> result(static_cast<size_t>(length));
    for (int64_t i = 0; i < length; ++i) {
        const int64_t first = std::max<int64_t>(i - amount, 0);
        result[size_t(i)] = {int(first), int(first + std::min<int64_t>(2 * amount, length - first))};
    }
    return result;
}

// Below this count a sum divides exactly as (sum * reciprocal) >> 40 with the
// reciprocal 2^40 / count + 1: the error stays under 1 / count.
constexpr uint64_t ExactCount = 65536;

uint64_t reciprocal(uint64_t count)
{
    return (uint64_t(1) << 40) / count + 1;
}

} // namespace

QImage BoxBlur::apply(const QImage& source, int32_t amount)
{
    const int width = source.width();
    const int height = source.height();
    QImage result(width, height, QImage::Format_ARGB32);
    if (result.isNull())
        throw std::bad_alloc();
    const std::vector<Window> columns = windows(width, amount);
    const std::vector<Window> rows = windows(height, amount);

    // Per component: sums down each column over the rows of the current
    // window, and their running sums along the row.
    std::vector<uint32_t> columnSums[3];
    std::vector<uint64_t> prefix[3];
    for (int c = 0; c < 3; ++c) {
        columnSums[c].assign(size_t(width), 0);
        prefix[c].assign(size_t(width + 1), 0);
    }
    std::vector<uint64_t> scale(size_t(width), 0); // reciprocals for the current window height
    int top = 0, bottom = 0, scaledHeight = -1;
    auto changeRow = [&](int y, uint32_t sign) {
        const auto* pixels = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uint32_t* red = columnSums[0].data();
        uint32_t* green = columnSums[1].data();
        uint32_t* blue = columnSums[2].data();
        // Adding sign times a component: 1 adds, 2^32 - 1 subtracts.
        for (int x = 0; x < width; ++x) {
            const QRgb p = pixels[x];
            red[x] += sign * ((p >> 16) & 0xFF);
            green[x] += sign * ((p >> 8) & 0xFF);
            blue[x] += sign * (p & 0xFF);
        }
    };
    for (int y = 0; y < height; ++y) {
        const Window row = rows[size_t(y)];
        while (bottom < row.end)
            changeRow(bottom++, 1u);
        while (top < row.first)
            changeRow(top++, ~0u);
        for (int c = 0; c < 3; ++c) {
            uint64_t* p = prefix[c].data();
            const uint32_t* sums = columnSums[c].data();
            for (int x = 0; x < width; ++x)
                p[x + 1] = p[x] + sums[x];
        }
        const int windowHeight = row.end - row.first;
        if (windowHeight != scaledHeight) {
            scaledHeight = windowHeight;
            for (int x = 0; x < width; ++x)
                scale[size_t(x)] = reciprocal(uint64_t(columns[size_t(x)].end - columns[size_t(x)].first) * windowHeight);
        }
        const uint64_t* red = prefix[0].data();
        const uint64_t* green = prefix[1].data();
        const uint64_t* blue = prefix[2].data();
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        const bool exact = uint64_t(std::min<int64_t>(2 * int64_t(amount), width)) * windowHeight < ExactCount;
        for (int x = 0; x < width; ++x) {
            const int a = columns[size_t(x)].first;
            const int b = columns[size_t(x)].end;
            if (exact) {
                const uint64_t m = scale[size_t(x)];
                out[x] = qRgb(int(((red[b] - red[a]) * m) >> 40), int(((green[b] - green[a]) * m) >> 40),
                              int(((blue[b] - blue[a]) * m) >> 40));
            } else {
                const uint64_t count = uint64_t(b - a) * windowHeight;
                out[x] = qRgb(int((red[b] - red[a]) / count), int((green[b] - green[a]) / count),
                              int((blue[b] - blue[a]) / count));
            }
        }
    }
    return result;
}
