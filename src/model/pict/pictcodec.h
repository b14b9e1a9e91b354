#pragma once

#include "framework/core/result.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class PictureBudget;

// Pictures in PICT form, as a Mac clipboard holds them (no 512-byte file
// header): the form in which project files store pictures.
class PictCodec {
public:
    // PICT 2 with an extended header and one DirectBitsRect of 32-bit pixels,
    // rows packed by component. A null or empty image, or one wider or taller
    // than 32767 pixels, gives an empty byte array. Same image, same bytes.
    static QByteArray encode(const QImage& image);

    // What a decode learnt of the data besides its picture.
    struct Findings {
        // The data began as a PICT picture (at its start or after a file
        // header): a refusal is about this picture, not about other data.
        bool recognised = false;
        // The decoded picture drew nothing at all on its white page.
        bool blank = false;
    };

    // The picture in Format_ARGB32, opaque; or, on anything that cannot be
    // read, the problem whose message is a sentence saying why (and, for a
    // picture beyond the largest kept, the limit). Takes PICT 1 and 2
    // bitmaps, QuickTime JPEG and PNG images, lines, shapes and text, and
    // tolerates a 512-byte file header. With a budget, a picture beyond it
    // is refused and a decoded one spends it.
    static Result<QImage> decode(const QByteArray& bytes, PictureBudget* budget = nullptr, Findings* findings = nullptr);
};
