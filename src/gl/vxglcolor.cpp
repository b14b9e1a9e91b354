/*
 * Stores a colour as four bytes, red first and alpha last, and reads it back; three bytes of input
 * give alpha 0.
 */
#include "gl/vxglcolor.h"

#include "gl/vxglbytes.h"

QByteArray VXGLColor::StringValue(bool) const
{
    const char bytes[] = {char(red), char(green), char(blue), char(alpha)};
    return QByteArray(bytes, 4);
}

void VXGLColor::setStringValue(bool, const QByteArray& bytes)
{
    red = VXGLBytes::get8(bytes, 0);
    green = VXGLBytes::get8(bytes, 1);
    blue = VXGLBytes::get8(bytes, 2);
    alpha = VXGLBytes::get8(bytes, 3);
}
