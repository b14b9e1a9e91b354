#pragma once

#include "framework/graphics/picture.h"

#include <QImage>
#include <cstdint>

// The pixels the effects read and the pictures they make.
class EffectPixels {
public:
    // The picture as it draws onto white: Format_ARGB32, every pixel opaque.
    // Pixels of another format are converted; opaque pixels without mask or
    // Transparent mode are shared.
    static QImage opaque(const Picture& picture);
    // An image of the size, or std::bad_alloc.
    static QImage allocate(int width, int height);
    // A new picture of the depth holding the pixels.
    static PicturePtr picture(QImage pixels, int32_t depth);
};
