/*
 * Keeps one pair of pixels and bytes, and encodes only when that pair does not match the picture.
 */
#include "model/project/picturebytescache.h"

#include "model/project/conversionmethods.h"

QByteArray PictureBytesCache::bytes(const PicturePtr& picture) const
{
    if (!picture)
        return {};
    const QImage& current = picture->image();
    // Empty bytes never count as a match, so an encoding that gave nothing is tried again.
    if (bytes_.isEmpty() || current != pixels_) {
        bytes_ = ConversionMethods::PictureToString(picture);
        pixels_ = current;
    }
    return bytes_;
}

void PictureBytesCache::remember(const PicturePtr& picture, const QByteArray& bytes)
{
    pixels_ = picture ? picture->image() : QImage();
    bytes_ = picture ? bytes : QByteArray();
}
