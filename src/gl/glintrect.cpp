/*
 * Turns a rectangle into bytes and back through VXGLBytes; the casts to uint32_t and back keep
 * negative values.
 */
#include "gl/glintrect.h"

#include "gl/vxglbytes.h"

QByteArray GLIntRect::StringValue(bool littleEndian) const
{
    QByteArray out;
    for (int32_t field : {x, y, width, height})
        VXGLBytes::put32(out, uint32_t(field), littleEndian);
    return out;
}

void GLIntRect::setStringValue(bool littleEndian, const QByteArray& bytes)
{
    // Bytes past the end read as zero: an 8-byte input sets x and y and makes width and height 0.
    x = int32_t(VXGLBytes::get32(bytes, 0, littleEndian));
    y = int32_t(VXGLBytes::get32(bytes, 4, littleEndian));
    width = int32_t(VXGLBytes::get32(bytes, 8, littleEndian));
    height = int32_t(VXGLBytes::get32(bytes, 12, littleEndian));
}

void GLIntRect::EndianSwap()
{
    for (int32_t* field : {&x, &y, &width, &height})
        *field = int32_t(VXGLBytes::swap32(uint32_t(*field)));
}
