#pragma once

#include "framework/picture.h"

class FolderItem;

// Opening a file as a picture: every image format Qt reads (PNG, JPEG, GIF,
// BMP and the others installed) and PICT, with or without its file header.
class PictureImport {
public:
    // The picture, or nullptr when the file is not one that can be read.
    static PicturePtr open(const FolderItem& file);
};
