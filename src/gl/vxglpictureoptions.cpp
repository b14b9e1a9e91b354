/*
 * Packs texture options into an 18-byte record and reads them back: two flag bytes, then four
 * 32-bit fields at offsets 2, 6, 10 and 14. Writer and reader must agree on field order and
 * endianness.
 */
#include "gl/vxglpictureoptions.h"

#include "gl/vxglbytes.h"

QByteArray VXGLPictureOptions::StringValue(bool littleEndian) const
{
    QByteArray out;
    out.append(char(Stretch ? 1 : 0));
    out.append(char(Mipmapped ? 1 : 0));
    for (uint32_t field : {WrapX, WrapY, Upscaling, Downscaling})
        VXGLBytes::put32(out, field, littleEndian);
    return out;
}

void VXGLPictureOptions::setStringValue(bool littleEndian, const QByteArray& bytes)
{
    Stretch = VXGLBytes::get8(bytes, 0) != 0;
    Mipmapped = VXGLBytes::get8(bytes, 1) != 0;
    WrapX = VXGLBytes::get32(bytes, 2, littleEndian);
    WrapY = VXGLBytes::get32(bytes, 6, littleEndian);
    Upscaling = VXGLBytes::get32(bytes, 10, littleEndian);
    Downscaling = VXGLBytes::get32(bytes, 14, littleEndian);
}

void VXGLPictureOptions::EndianSwap()
{
    // The two flags are single bytes and have no byte order to swap.
    for (uint32_t* field : {&WrapX, &WrapY, &Upscaling, &Downscaling})
        *field = VXGLBytes::swap32(*field);
}
