#pragma once

#include <QRect>
#include <optional>

// Where QuickTime is missing, a picture shows what follows a QuickTime image
// inside its place: a bitmap, text naming the decompressor that is needed,
// shapes. That stand-in is skipped, from the image up to the first drawing
// that reaches outside it.
class PictStandIn {
public:
    // A QuickTime image was drawn over `place`, in canvas pixels.
    void imageAt(const QRect& place) { m_image = place; }
    // Whether a drawing over `area` (canvas pixels) stands in for the last
    // image; a drawing that does not ends the stand-in.
    bool covers(const QRect& area);

private:
    std::optional<QRect> m_image;
};
