#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

// Running sums of red, green and blue over an opaque 32-bit image, so that the
// sum over any rectangle takes four look-ups whatever its size. Sums wrap
// modulo 2^32; a rectangle's sum is exact while it covers fewer than
// MaxExactArea pixels.
class SummedAreaTable {
public:
    static constexpr int64_t MaxExactArea = 0xFFFFFFFFll / 255;

    // The image must be Format_ARGB32 or Format_RGB32.
    explicit SummedAreaTable(const QImage& image);

    int width() const { return width_; }
    int height() const { return height_; }

    // The summed red, green and blue of columns x0..x1-1 of rows y0..y1-1.
    struct Sum {
        uint32_t red, green, blue;
    };
    Sum sum(int x0, int y0, int x1, int y1) const
    {
        const uint32_t* a = at(x0, y0);
        const uint32_t* b = at(x1, y0);
        const uint32_t* c = at(x0, y1);
        const uint32_t* d = at(x1, y1);
        return {d[0] - b[0] - c[0] + a[0], d[1] - b[1] - c[1] + a[1], d[2] - b[2] - c[2] + a[2]};
    }

    // The average colour of the rectangle, each component truncated.
    QRgb average(int x0, int y0, int x1, int y1) const;

private:
    const uint32_t* at(int x, int y) const { return &sums_[(size_t(y) * (width_ + 1) + x) * 3]; }

    int width_;
    int height_;
    std::vector<uint32_t> sums_; // (width + 1) x (height + 1) entries of three sums
};
