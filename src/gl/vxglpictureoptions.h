#pragma once

#include "gl/vxglenums.h"

#include <QByteArray>

// How a picture becomes a texture. The byte image is 18 bytes: the two flags,
// then the four 32-bit fields from byte 2 on.
struct VXGLPictureOptions {
    bool Stretch = false;
    bool Mipmapped = false;
    VXGLWrapMode WrapX = VXGLConstants::kClamp;
    VXGLWrapMode WrapY = VXGLConstants::kClamp;
    VXGLScalingMode Upscaling = VXGLConstants::kNearest;
    VXGLScalingMode Downscaling = VXGLConstants::kLinear;

    QByteArray StringValue(bool littleEndian) const;
    void setStringValue(bool littleEndian, const QByteArray& bytes);
    void EndianSwap();

    bool operator==(const VXGLPictureOptions&) const = default;
};
