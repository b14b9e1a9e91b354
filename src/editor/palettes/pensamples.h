#pragma once

#include "framework/graphics/picture.h"

#include <QColor>

// The small pictures that show the pen on the tool palette's colour and
// width buttons.
class PenSamples {
public:
    // 52 x 12: a one-pixel grey frame around the colour.
    static PicturePtr colourSwatch(const QColor& colour);
    // 48 x 12, white not drawn: a black line of the width across the
    // picture, its row 6 - width / 2.
    static PicturePtr widthSample(int width);
};
