#pragma once

#include "framework/graphics/picture.h"

#include <QColor>
#include <cstdint>
#include <vector>

// The paint bucket: a scanline seed fill that recolours the 4-connected
// region of the seed's colour. Pending row segments wait on a stack that
// grows as the region needs.
class Filler {
public:
    // Recolours, in place, the region of pixels whose red, green and blue
    // equal oldColour and that contains (x, y), when the seed lies in the
    // picture, has the old colour and not already the new one. Pictures of
    // another pixel format are converted first. A missing picture raises
    // NilObjectException.
    void Fill(int32_t x, int32_t y, const QColor& newColour, const QColor& oldColour, const PicturePtr& picture);

protected:
    struct Segment {
        int32_t y, xl, xr, dy;
    };
    // Stores the segment when row y lies in the picture.
    void FillPush(int32_t y, int32_t xl, int32_t xr, int32_t dy);
    Segment FillPop();
    static bool ShouldFill(QRgb pixel, QRgb oldColour) { return ((pixel ^ oldColour) & 0x00FFFFFFu) == 0; }

    std::vector<Segment> mFillStack;
    int32_t mHeight = 0;
};
