#include "editor/pictureimport.h"

#include "editor/graphicsmethods.h"
#include "framework/folderitem.h"
#include "model/pictcodec.h"
#include "model/picturebudget.h"

#include <QBuffer>
#include <QImageReader>

PicturePtr PictureImport::open(const FolderItem& file)
{
    QByteArray data;
    if (file.isNull() || file.Directory() || !file.readAll(data) || data.isEmpty())
        return nullptr;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (image.isNull()) {
        PictureBudget budget;
        image = PictCodec::decode(data, nullptr, &budget);
    }
    if (image.isNull())
        return nullptr;
    return Picture::fromImage(image.convertToFormat(QImage::Format_ARGB32));
}
