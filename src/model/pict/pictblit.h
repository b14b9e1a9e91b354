#pragma once

#include <QRgb>
#include <vector>

#include "model/pict/pictrect.h"

class PictCanvas;

// Copies the rows of one source bitmap, as they are read, from its source
// rectangle into the canvas at its destination rectangle (nearest neighbour
// when the two differ in size).
class PictBlit {
public:
    // `bounds` is the bitmap's own rectangle, `source` a part of it, `destination`
    // in the picture's drawing coordinates. The canvas columns and rows it may
    // land on are counted as read; when the canvas refuses them (its
    // refused()), nothing is drawn.
    PictBlit(PictCanvas& canvas, const PictRect& bounds, const PictRect& source, const PictRect& destination);

    // Whether row `y` (bounds coordinates) lands on the canvas. Rows are
    // asked for in increasing order.
    bool draws(int y);
    // Draws row `y` (bounds coordinates; pixels from bounds.left to
    // bounds.right) into every canvas row that maps to it. Rows come in
    // increasing order. False when the canvas refuses the row (its error()).
    bool row(int y, const QRgb* pixels);

private:
    int sourceRow(int canvasY) const;

    PictCanvas& m_canvas;
    PictRect m_source;
    int m_top = 0;
    int m_height = 0;
    int m_nextY = 0;
    int m_endY = 0;
    int m_firstX = 0;
    int m_width = 0; // canvas columns written per row, inside or not
    // Source columns of the canvas columns that fall inside the bitmap; they
    // are consecutive, as the source column grows with the canvas column.
    int m_insideFrom = 0;
    std::vector<int> m_columns;
};
