#pragma once

#include <QImage>
#include <cstdint>

// The blur's box filter over an opaque 32-bit image: each pixel becomes the
// average, truncated, of the 2a by 2a window from a pixels before it (moved
// in at the left and top edges, cut at the right and bottom ones). Running
// column sums and a sum sliding along each row make the cost independent of a.
class BoxBlur {
public:
    // The image must be Format_ARGB32; amount 1 or more.
    static QImage apply(const QImage& source, int32_t amount);
};
