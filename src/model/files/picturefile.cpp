/*
 * Splits an image into an opaque picture and a grey mask, and joins the two again. Files and raw
 * bytes are decoded by ImageFile::read and meet in pictureOf, which passes a problem on or calls
 * fromImage. withMaskAsAlpha goes the other way with the same inverted scale.
 */
#include "model/files/picturefile.h"

#include "model/files/imagefile.h"

namespace {

Result<PicturePtr> pictureOf(const Result<QImage>& image)
{
    if (!image)
        return image.problem();
    return PictureFile::fromImage(*image);
}

} // namespace

Result<PicturePtr> PictureFile::OpenAsPicture(const FolderItem& file)
{
    return pictureOf(ImageFile::read(file));
}

Result<PicturePtr> PictureFile::fromData(const QByteArray& bytes)
{
    return pictureOf(ImageFile::read(bytes));
}

PicturePtr PictureFile::fromImage(const QImage& image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    PicturePtr picture = Picture::fromImage(pixels);
    // ARGB32 has an alpha channel even when the source had none, so opaque images go on to the
    // loop and are told apart by the transparent flag.
    if (!pixels.hasAlphaChannel())
        return picture;
    QImage mask(pixels.size(), QImage::Format_ARGB32);
    bool transparent = false;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        auto* maskRow = reinterpret_cast<QRgb*>(mask.scanLine(y));
        auto* out = reinterpret_cast<QRgb*>(picture->image().scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            // Mask levels run against alpha: alpha 255 gives 0, 200 gives 55 and 0 gives 255.
            const int level = 255 - qAlpha(row[x]);
            transparent = transparent || level != 0;
            maskRow[x] = qRgb(level, level, level);
            out[x] = row[x] | 0xFF000000u;
        }
    }
    if (transparent)
        picture->setMask(Picture::fromImage(mask));
    return picture;
}

QImage PictureFile::withMaskAsAlpha(const PicturePtr& picture, const PicturePtr& mask)
{
    QImage result = picture->image().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            int alpha = 255;
            // The mask may be smaller than the picture, so its bounds are tested before its pixel
            // is read.
            if (mask && x < mask->Width() && y < mask->Height())
                alpha = 255 - qGray(mask->image().pixel(x, y));
            row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), alpha);
        }
    }
    return result;
}
