#pragma once

#include "framework/picture.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <cstdint>

class BinaryStream;

// Reading helpers of the project file and the picture transforms that sprites
// and the card picture use.
class GameMethods
{
public:
    // One byte and a 16-bit integer: the inverse of ConversionMethods::WriteMedium.
    // 0, reading nothing, on a little-endian stream.
    static int32_t ReadMedium(BinaryStream& stream);
    // The text of an old card: MacRoman in files of versions 0 and 1, UTF-8 later.
    static QString DealWithString(const QByteArray& text, int fileVersion);

    // What each of the two card columns gains in width, and the picture area
    // in height, at a window size code against code 1 (Normal); 0 for a code
    // outside 0 to 9.
    static int32_t GetWidthOffset(int32_t windowSize);
    static int32_t GetHeightOffset(int32_t windowSize);

    // What a picture transform that could not complete reports; it then
    // returns its picture unchanged, and the caller shows these texts.
    struct FilterError {
        QString message;
        QString explanation;
    };

    // The transforms never change the picture they are given. The result has
    // no mask: where the source is transparent it shows white. Amounts are in
    // 255ths and taken within 0 to 255. On failure they return the given
    // picture itself and fill error when one is passed.
    static PicturePtr wfxFlipHoriz(const PicturePtr& picture, int32_t depth, FilterError* error = nullptr);
    static PicturePtr wfxFlipVert(const PicturePtr& picture, int32_t depth, FilterError* error = nullptr);
    // Towards white; amount 0 returns the given picture itself.
    static PicturePtr wfxLighten(const PicturePtr& picture, int32_t amount, int32_t depth,
                                 FilterError* error = nullptr);
    // Towards colour; amount 0 returns the given picture itself.
    static PicturePtr wfxTint(const PicturePtr& picture, const QColor& colour, int32_t amount, int32_t depth,
                              FilterError* error = nullptr);
};
