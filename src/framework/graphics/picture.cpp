/*
 * Holds an ARGB image with an optional mask picture and a Graphics made on first use. Drawing
 * changes the image directly; mask and Transparent only take effect in composited(), which works
 * on a copy.
 */
#include "framework/graphics/picture.h"

#include "framework/graphics/graphics.h"

Picture::Picture(int width, int height, int depth)
    : image_(qMax(1, width), qMax(1, height), QImage::Format_ARGB32), depth_(depth)
{
    image_.fill(qRgb(255, 255, 255));
}

Picture::Picture(const QImage& image)
    : image_(image.convertToFormat(QImage::Format_ARGB32)), depth_(32)
{
    // A null image becomes one white pixel, so image_ can always be drawn on.
    if (image_.isNull()) {
        image_ = QImage(1, 1, QImage::Format_ARGB32);
        image_.fill(qRgb(255, 255, 255));
    }
}

Picture::~Picture() = default;

PicturePtr Picture::create(int width, int height, int depth)
{
    return std::make_shared<Picture>(width, height, depth);
}

PicturePtr Picture::fromImage(const QImage& image)
{
    return std::make_shared<Picture>(image);
}

QRgb Picture::Pixel(int x, int y) const
{
    if (!image_.valid(x, y))
        return qRgb(0, 0, 0);
    return image_.pixel(x, y);
}

void Picture::setPixel(int x, int y, QRgb colour)
{
    if (image_.valid(x, y))
        image_.setPixel(x, y, colour | 0xFF000000u);
}

PicturePtr Picture::ensureMask()
{
    if (!mask_) {
        mask_ = create(Width(), Height());
        // Black means fully shown, so a new mask leaves the picture's look unchanged.
        mask_->image().fill(qRgb(0, 0, 0));
    }
    return mask_;
}

Graphics& Picture::graphics()
{
    if (!graphics_)
        graphics_ = std::make_unique<Graphics>(image_);
    // The same object each time, so pen and font settings last between calls; clone() does not
    // carry them over.
    return *graphics_;
}

PicturePtr Picture::clone() const
{
    auto copy = fromImage(image_);
    copy->depth_ = depth_;
    copy->Transparent = Transparent;
    if (mask_)
        copy->mask_ = mask_->clone();
    return copy;
}

QImage Picture::composited() const
{
    QImage result = image_.copy();
    const bool keyWhite = Transparent != 0;
    const QImage* maskImage = mask_ ? &mask_->image() : nullptr;
    if (!keyWhite && !maskImage)
        return result;
    for (int y = 0; y < result.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        const QRgb* maskRow = maskImage && y < maskImage->height()
            ? reinterpret_cast<const QRgb*>(maskImage->constScanLine(y)) : nullptr;
        for (int x = 0; x < result.width(); ++x) {
            int alpha = 255;
            // Mask grey 0 gives alpha 255, grey 64 gives 191 and white gives 0. Pixels beyond a
            // smaller mask stay opaque.
            if (maskRow && x < maskImage->width())
                alpha = 255 - qGray(maskRow[x]);
            if (keyWhite && (row[x] & 0x00FFFFFFu) == 0x00FFFFFFu)
                alpha = 0;
            // With a mask or Transparent set, the image's own alpha is replaced, not combined.
            row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), alpha);
        }
    }
    return result;
}
