#pragma once

#include "framework/core/result.h"
#include "model/project/qvsprite.h"

#include <QByteArray>

// The sprite file: one sprite's name (a length byte and UTF-8 bytes), its
// picture and its mask (each a big-endian u32 length and PICT bytes; a mask
// length of 0 means no mask). Bytes after the mask are ignored. Every length
// is checked against the bytes left; a file that ends early, holds no
// picture, or whose picture or mask cannot be decoded is refused whole.
class SpriteFile {
public:
    // The sprite (name, picture, mask; not scrambled), or the problem whose
    // message is a sentence saying what is wrong with the file.
    static Result<QVSpritePtr> Read(const QByteArray& bytes);
};
