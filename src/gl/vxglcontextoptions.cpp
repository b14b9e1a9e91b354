/*
 * Packs the options into four bytes, in the order samples, depth, stencil, accum, and reads them
 * back: 4, 24, 8, 0 becomes 04 18 08 00.
 */
#include "gl/vxglcontextoptions.h"

#include "gl/vxglbytes.h"

QByteArray VXGLContextOptions::StringValue(bool) const
{
    const char bytes[] = {char(samples), char(depth_bits), char(stencil_bits), char(accum_bits)};
    return QByteArray(bytes, 4);
}

void VXGLContextOptions::setStringValue(bool, const QByteArray& bytes)
{
    samples = VXGLBytes::get8(bytes, 0);
    depth_bits = VXGLBytes::get8(bytes, 1);
    stencil_bits = VXGLBytes::get8(bytes, 2);
    accum_bits = VXGLBytes::get8(bytes, 3);
}
