#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QTransform>

#include "model/pict/pictrect.h"

// The white picture that a PICT's bitmaps and shapes are drawn into, sized
// by the frame. The pixels are allocated on the first draw. Drawing may
// write each pixel of the frame a few times over, and some more pixels for
// each byte of the picture's data, up to a cap; no more. Shapes and text,
// whose few bytes may cover the whole frame or take long to outline, have
// allowances of their own for pixels and for work.
class PictCanvas {
public:
    // `work`: the nanoseconds of drawing allowed (see charge()).
    PictCanvas(const PictRect& frame, qsizetype dataBytes, qint64 work);

    // Drawing coordinates span `space` (the extended header's source
    // rectangle) instead of the frame; they are scaled onto the frame.
    void setCoordinateSpace(const PictRect& space);

    int width() const { return m_frame.width(); }
    int height() const { return m_frame.height(); }
    int mapX(int x) const;
    int mapY(int y) const;
    // From drawing coordinates to canvas pixels.
    QTransform transform() const;
    // The canvas pixels of `r`, in drawing coordinates; they may reach beyond the canvas.
    QRect pixels(const PictRect& r) const;

    // Counts `pixels` pixels of a bitmap read; false when the picture has
    // read all it may.
    bool read(qint64 pixels);
    // Counts the work of drawing a shape or text beside its pixels (its
    // outline, glyphs and clip), in nanoseconds of drawing; false when the
    // picture has done all it may.
    bool charge(qint64 work);
    // The work charged so far, the refused charge too.
    qint64 workCharged() const { return m_work - m_workLeft; }
    // Refuses a drawing whose work no allowance covers.
    void exhaust();
    // A canvas row to write `pixels` pixels into, or nullptr when the pixels
    // cannot be allocated or the picture has drawn all it may; error() says which.
    QRgb* scanLine(int y, int pixels);
    // The canvas pixels to paint a shape of `pixels` pixels into, or nullptr
    // when they cannot be allocated or the shapes have drawn all they may.
    QImage* paintTarget(qint64 pixels);
    // Whether anything was drawn; whether a draw was refused (see error()).
    bool drawn() const { return m_drawn; }
    bool refused() const { return m_refused; }
    // The finished picture; null when the pixels cannot be allocated.
    QImage takeImage();
    QString error() const;

    static QString outOfMemory();

private:
    bool allocate();

    PictRect m_frame;
    PictRect m_space;
    QImage m_image;
    QImage m_paintView; // m_image's pixels, for a painter
    qint64 m_writesLeft = 0;
    qint64 m_paintLeft = 0;
    qint64 m_work = 0;
    qint64 m_workLeft = 0;
    bool m_drawn = false;
    bool m_refused = false;
};
