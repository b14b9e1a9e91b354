#include "editor/paint/pictureimport.h"

#include "model/files/imagefile.h"

Result<PicturePtr> PictureImport::open(const FolderItem& file)
{
    const Result<QImage> image = ImageFile::read(file);
    if (!image)
        return image.problem();
    return Picture::fromImage(image->convertToFormat(QImage::Format_ARGB32));
}
