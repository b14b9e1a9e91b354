#pragma once

#include <QString>

#include "model/pict/pictrect.h"

class PictByteReader;
class PictCanvas;

// The CompressedQuickTime opcode (0x8200): an image compressed by a
// QuickTime codec, such as JPEG or PNG, with its image description.
class PictQuickTime {
public:
    // Decodes the image and draws it into `canvas` at `placed`, in drawing
    // coordinates. False with a message when it cannot be read; a short read
    // leaves `in` failed without one.
    static bool draw(PictByteReader& in, PictCanvas& canvas, QString* error, PictRect* placed);
};
