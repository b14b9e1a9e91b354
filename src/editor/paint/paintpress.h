#pragma once

#include "framework/graphics/picture.h"

#include <cstdint>

class CardDocument;
class CardView;
class ToolState;

// The paint tools of the card canvas that act in one press: the
// eyedropper, the paint bucket and the text stamp. Each returns false (no
// drag steps follow). A press that would change nothing leaves the picture,
// the undo picture and the changed flag alone.
class PaintPress {
public:
    // The pixel shown on the canvas becomes the pen colour; no row of the
    // colour menu stays marked.
    static bool eyedropper(ToolState& toolState, CardView& view, int32_t x, int32_t y);
    // Floods the region of the pressed pixel's colour with the pen colour.
    static bool fill(CardDocument& document, CardView& view, int32_t x, int32_t y);
    // Stamps the text tool's caption centred on (x, y) and disarms the tool.
    static bool stamp(CardDocument& document, const ToolState& toolState, CardView& view, int32_t x, int32_t y);

    // A new white picture of the canvas's size at the main screen's depth.
    static PicturePtr canvasPicture(const CardView& view);
};
