#pragma once

#include <QImage>

class FolderItem;

// Reading a file as an image: every format Qt reads (PNG, JPEG, GIF, BMP and
// the others installed) and PICT, with or without its 512-byte file header.
class ImageFile {
public:
    // The file's image, or a null image when the file is not one that can be read.
    static QImage read(const FolderItem& file);
};
