#pragma once

#include <QImage>
#include <QRect>

class SummedAreaTable;

// Scaled drawing of a rectangle of one image into a rectangle of another.
// Each destination pixel takes the average of the source pixels whose centres
// fall on it; where none does (enlarging), the source pixel under its own
// centre. Averages are truncated. The source rectangle is clipped to the
// source and the drawing to the target; empty rectangles draw nothing.
class BoxScaler {
public:
    static void draw(const SummedAreaTable& source, QRect from, QImage& target, QRect to);
};
