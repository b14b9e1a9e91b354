#pragma once

#include <QImage>
#include <cstdint>

// The bevel's four passes over an opaque 32-bit image, in place: light lines
// along the top and left edges, dark ones along the bottom and right. Line i
// from an edge covers pen/16 of its row or column, the pen growing by 12/n
// per line up to 12; each pixel under a line becomes (pen x colour +
// (16 - pen) x pixel) / 16, truncated: the 16-fold stretch across the edge,
// the line drawn and the stretch scaled back.
class BevelShading {
public:
    static void apply(QImage& image, int32_t lines);
};
