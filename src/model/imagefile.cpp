#include "model/imagefile.h"

#include "framework/folderitem.h"
#include "model/pictcodec.h"
#include "model/picturebudget.h"

#include <QBuffer>
#include <QImageReader>

QImage ImageFile::read(const FolderItem& file)
{
    QByteArray bytes;
    if (file.isNull() || file.Directory() || !file.readAll(bytes) || bytes.isEmpty())
        return {};
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        PictureBudget budget;
        image = PictCodec::decode(bytes, &budget).valueOr(QImage());
    }
    return image;
}
