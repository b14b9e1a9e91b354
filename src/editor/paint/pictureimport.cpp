/*
 * Reads an image through ImageFile, from a file or from bytes, and wraps it as an ARGB32 Picture,
 * the format Filler works in; a failed read hands back its problem unchanged.
 */
#include "editor/paint/pictureimport.h"

#include "model/files/imagefile.h"

namespace {

Result<PicturePtr> pictureOf(const Result<QImage>& image)
{
    if (!image)
        return image.problem();
    return Picture::fromImage(image->convertToFormat(QImage::Format_ARGB32));
}

} // namespace

Result<PicturePtr> PictureImport::open(const FolderItem& file)
{
    return pictureOf(ImageFile::read(file));
}

Result<PicturePtr> PictureImport::fromData(const QByteArray& bytes)
{
    return pictureOf(ImageFile::read(bytes));
}
