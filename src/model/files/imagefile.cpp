#include "model/files/imagefile.h"

#include "framework/files/folderitem.h"
#include "framework/graphics/picturereader.h"
#include "model/pict/pictcodec.h"
#include "model/pict/picturebudget.h"

#include <QBuffer>

namespace {

Result<QImage> noPicture()
{
    return Result<QImage>(ProblemReport{});
}

Result<QImage> tooLarge(const QSize& size)
{
    return Result<QImage>::failure(PictureBudget::tooLarge(size.width(), size.height()),
                                   PictureBudget::largestPicture());
}

} // namespace

ProblemReport ImageFile::notAPicture()
{
    return {QStringLiteral("Either that was not a picture, or there is not enough memory available."),
            QStringLiteral("Try upgrading to QuickTime 3.0 or better or allocating more memory to Viririv and try again.")};
}

Result<QImage> ImageFile::read(const FolderItem& file)
{
    QByteArray bytes;
    if (file.isNull() || file.Directory() || !file.readAll(bytes))
        return noPicture();
    return fromData(bytes);
}

Result<QImage> ImageFile::fromData(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return noPicture();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    PictureReader reader(&buffer);
    reader.setAutoTransform(true);
    // Refused before it is decoded, where the format tells the size first.
    const QSize announced = reader.size();
    if (announced.isValid() && PictureBudget::isTooLarge(announced.width(), announced.height()))
        return tooLarge(announced);
    QImage image = reader.read();
    if (image.isNull()) {
        // A PICT refused by its decoder (beyond the same limit, damaged) says
        // why; data that is no PICT, or a PICT that draws nothing we can
        // draw, is no picture to import.
        PictureBudget budget;
        PictCodec::Findings found;
        const Result<QImage> pict = PictCodec::decode(bytes, &budget, &found);
        if (!pict && found.recognised)
            return pict.problem();
        if (!pict || found.blank)
            return noPicture();
        image = *pict;
    }
    if (PictureBudget::isTooLarge(image.width(), image.height()))
        return tooLarge(image.size());
    return image;
}
