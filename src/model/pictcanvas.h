#pragma once

#include <QImage>
#include <QString>

#include "model/pictrect.h"

// The white picture that a PICT's bitmaps are drawn into, sized by the frame.
// The pixels are allocated on the first draw.
class PictCanvas {
public:
    explicit PictCanvas(const PictRect& frame);

    // Drawing coordinates span `space` (the extended header's source
    // rectangle) instead of the frame; they are scaled onto the frame.
    void setCoordinateSpace(const PictRect& space);

    int width() const { return m_frame.width(); }
    int height() const { return m_frame.height(); }
    int mapX(int x) const;
    int mapY(int y) const;

    // A canvas row, or nullptr when the pixels cannot be allocated.
    QRgb* scanLine(int y);
    // The finished picture; null when the pixels cannot be allocated.
    QImage takeImage();

    static QString outOfMemory();
    // Pictures above 32768 pixels a side or 64 megapixels are refused.
    static bool isTooLarge(qint64 width, qint64 height);

private:
    bool allocate();

    PictRect m_frame;
    PictRect m_space;
    QImage m_image;
};
