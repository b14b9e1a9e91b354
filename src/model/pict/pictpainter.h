#pragma once

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRegion>
#include <QRgb>
#include <QString>
#include <functional>
#include <optional>

#include "model/pict/pictpattern.h"

class PictCanvas;
class PictStandIn;
class QPainter;

// Draws QuickDraw shapes and text onto a picture's canvas, in the picture's
// drawing coordinates, inside its clip; what stands in for a QuickTime image
// is left out.
class PictPainter {
public:
    // How a pattern meets the pixels under it: pen and text transfer modes.
    struct Ink {
        const PictPattern* pattern = nullptr;
        int mode = 8; // patCopy
        QRgb foreground = 0xFF000000u;
        QRgb background = 0xFFFFFFFFu;
    };

    PictPainter(PictCanvas& canvas, PictStandIn& standIn);

    // Nothing is drawn outside `clip`; no clip, anywhere.
    void setClip(const std::optional<QRegion>& clip) { m_clip = clip; }

    // False when the canvas refuses the drawing (its error()).
    bool fill(const QPainterPath& shape, const Ink& ink);
    bool invert(const QPainterPath& shape);
    // `text` with its baseline's left end at `origin`.
    bool text(const QPointF& origin, const QString& text, const QFont& font, const Ink& ink);

private:
    // What a drawing costs over the canvas area it covers: the work of its
    // outline, and the most pixels it may paint.
    struct Cost {
        qint64 work = 0;
        qint64 pixels = 0;
    };

    // Starts painting a drawing over `bounds`: once the canvas area it covers
    // is known, charges the canvas the work of weighing it (`weighing`), then
    // its `cost` over the area and the clip. With `view`, paints into that
    // view of the area alone, which suits plain colours (patterns align with
    // the device).
    bool begin(QPainter& painter, const QRectF& bounds, qint64 weighing, const std::function<Cost(const QRect&)>& cost,
               QImage* view = nullptr);
    qint64 clipWork() const;

    PictCanvas& m_canvas;
    PictStandIn& m_standIn;
    std::optional<QRegion> m_clip;
};
