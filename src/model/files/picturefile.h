#pragma once

#include "framework/files/folderitem.h"
#include "framework/graphics/picture.h"
#include "framework/core/result.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// Picture files: every format Qt reads, and PICT with or without its
// 512-byte file header. Transparency becomes the picture's own mask.
class PictureFile {
public:
    // The file's picture, or the problem as ImageFile::read gives it: empty
    // when the file is no picture, else why the picture is refused.
    static Result<PicturePtr> OpenAsPicture(const FolderItem& file);
    // The picture of a file's bytes (pasted or dropped), as OpenAsPicture
    // gives that file's.
    static Result<PicturePtr> fromData(const QByteArray& bytes);
    // The image as a picture; pixels that are not fully opaque give it a mask
    // whose grey level is 255 minus their alpha.
    static PicturePtr fromImage(const QImage& image);
    // The picture's pixels with alpha 255 minus the mask's level where the
    // mask covers them, opaque elsewhere and everywhere without a mask.
    static QImage withMaskAsAlpha(const PicturePtr& picture, const PicturePtr& mask);
};
