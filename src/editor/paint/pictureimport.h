#pragma once

#include "framework/graphics/picture.h"
#include "framework/core/result.h"

#include <QByteArray>

class FolderItem;

// Opening a file as a picture: every image format Qt reads (PNG, JPEG, GIF,
// BMP and the others installed) and PICT, with or without its file header.
class PictureImport {
public:
    // The picture, or the problem as ImageFile::read gives it: empty when
    // the file is no picture, else why the picture is refused.
    static Result<PicturePtr> open(const FolderItem& file);
    // The picture of a file's bytes (pasted or dropped), as open() gives it.
    static Result<PicturePtr> fromData(const QByteArray& bytes);
};
