/*
 * Reads an image file into an ARGB32 Picture, giving null when reading fails.
 */
#include "editor/pictureimport.h"

#include "model/imagefile.h"

PicturePtr PictureImport::open(const FolderItem& file)
{
    const QImage image = ImageFile::read(file);
    if (image.isNull())
        return nullptr;
    return Picture::fromImage(image.convertToFormat(QImage::Format_ARGB32));
}
