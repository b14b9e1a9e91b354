/*
 * Turns pictures into opaque pixels for the effects and wraps finished pixels as pictures again.
 * opaque() hands over the existing pixels when nothing can show through them, and otherwise paints
 * the picture over a white image from allocate(). A null image leaves here as std::bad_alloc, so
 * callers need not test for one.
 */
#include "editor/effects/effectpixels.h"

#include "framework/graphics/graphics.h"

#include <new>

namespace {

bool opaqueAlready(const QImage& pixels)
{
    const int width = pixels.width();
    const int height = pixels.height();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        // A whole row at a time, so the loop has no exit to take.
        QRgb all = 0xFFFFFFFFu;
        // The AND keeps an alpha of 255 only if every pixel of the row has it; a single 254 clears
        // a bit.
        for (int x = 0; x < width; ++x)
            all &= row[x];
        if (qAlpha(all) != 255)
            return false;
    }
    return true;
}

} // namespace

QImage EffectPixels::opaque(const Picture& picture)
{
    const QImage& image = picture.image();
    if (image.isNull())
        throw std::bad_alloc();
    if (!picture.hasMask() && picture.Transparent == 0) {
        QImage pixels = image.format() == QImage::Format_ARGB32 ? image
                                                                : image.convertToFormat(QImage::Format_ARGB32);
        if (pixels.isNull())
            throw std::bad_alloc();
        if (opaqueAlready(pixels))
            return pixels;
    }
    QImage pixels = allocate(image.width(), image.height());
    pixels.fill(qRgb(255, 255, 255));
    Graphics(pixels).DrawPicture(picture, 0, 0);
    return pixels;
}

QImage EffectPixels::allocate(int width, int height)
{
    // QImage leaves new pixels uninitialised, so the caller must write all of them.
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        throw std::bad_alloc();
    return image;
}

PicturePtr EffectPixels::picture(QImage pixels, int32_t depth)
{
    // The 1 by 1 image is only there until the move replaces it, which avoids allocating the full
    // size twice.
    auto result = Picture::create(1, 1, depth);
    result->image() = std::move(pixels);
    return result;
}
