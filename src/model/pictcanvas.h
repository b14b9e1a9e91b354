#pragma once

#include <QImage>
#include <QString>

#include "model/pictrect.h"

// The white picture that a PICT's bitmaps are drawn into, sized by the frame.
// The pixels are allocated on the first draw. Drawing may write each pixel
// of the frame a few times over, and some more pixels for each byte of the
// picture's data; no more.
class PictCanvas {
public:
    PictCanvas(const PictRect& frame, qsizetype dataBytes);

    // Drawing coordinates span `space` (the extended header's source
    // rectangle) instead of the frame; they are scaled onto the frame.
    void setCoordinateSpace(const PictRect& space);

    int width() const { return m_frame.width(); }
    int height() const { return m_frame.height(); }
    int mapX(int x) const;
    int mapY(int y) const;

    // A canvas row to write `pixels` pixels into, or nullptr when the pixels
    // cannot be allocated or the picture has drawn all it may; error() says which.
    QRgb* scanLine(int y, int pixels);
    // The finished picture; null when the pixels cannot be allocated.
    QImage takeImage();
    QString error() const;

    static QString outOfMemory();

private:
    bool allocate();

    PictRect m_frame;
    PictRect m_space;
    QImage m_image;
    qint64 m_writesLeft = 0;
};
