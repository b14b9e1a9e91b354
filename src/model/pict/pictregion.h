#pragma once

#include <QPolygon>
#include <QRegion>
#include <QString>

class PictByteReader;
class PictCanvas;

// The regions and polygons of picture data: a size word that counts itself,
// a bounding rectangle, then inversion points (region) or vertices (polygon).
class PictRegion {
public:
    // The most rectangles that one region may unfold into.
    static constexpr int MaxRectangles = 65536;

    // False with a message when the data is impossible; a short read leaves
    // `in` failed without one. The rectangles that the region unfolds into
    // are charged to `canvas` before they are made.
    static bool read(PictByteReader& in, QRegion* region, QString* error, PictCanvas& canvas);
    static bool readPolygon(PictByteReader& in, QPolygon* polygon, QString* error);
};
