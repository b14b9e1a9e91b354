#pragma once

#include "framework/core/result.h"

#include <QImage>

class FolderItem;

// Reading a file as an image: every format Qt reads (PNG, JPEG, GIF, BMP and
// the others installed) and PICT, with or without its 512-byte file header.
class ImageFile {
public:
    // The file's image. A picture beyond the largest that a project keeps,
    // or a PICT that its decoder refuses, gives the problem saying why; a
    // file that is no picture that can be read, or a PICT that draws
    // nothing, gives an empty problem.
    static Result<QImage> read(const FolderItem& file);
    // The image of a file's bytes, read as read() reads the file: a
    // picture pasted or dropped reads as the same file imported.
    static Result<QImage> fromData(const QByteArray& bytes);
    // What an import or drop of a file that gives no picture says.
    static ProblemReport notAPicture();
};
