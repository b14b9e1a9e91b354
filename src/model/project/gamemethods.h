#pragma once

#include "framework/graphics/picture.h"
#include "framework/core/result.h"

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

    // A number as scripts and the variables viewer show it: a whole number
    // within the 32-bit range as its digits, any other number in the general
    // form (up to 15 significant digits, an exponent for large and small ones).
    static QByteArray GoodStr(double x);
    // The width in pixels of the text in that font and size; needs no window.
    static int32_t StringWidth(const QString& text, const QString& font, int32_t size);
    static int32_t BooleanToInt(bool b) { return b ? 1 : 0; }

    // What each of the two card columns gains in width, and the picture area
    // in height, at a window size code against code 1 (Normal); 0 for a code
    // outside 0 to 9.
    static int32_t GetWidthOffset(int32_t windowSize);
    static int32_t GetHeightOffset(int32_t windowSize);

    // A picture transform's result: the picture it made, or the problem of
    // one that could not complete (the caller shows it and keeps its picture).
    using Filtered = Result<PicturePtr>;
    // The problem of a transform that could not complete.
    static ProblemReport FilterFailure();

    // The transforms never change the picture they are given. The result has
    // no mask: where the source is transparent it shows white. Amounts are in
    // 255ths and taken within 0 to 255. No picture gives no picture.
    static Filtered wfxFlipHoriz(const PicturePtr& picture, int32_t depth);
    static Filtered wfxFlipVert(const PicturePtr& picture, int32_t depth);
    // Towards white; amount 0 gives the given picture itself.
    static Filtered wfxLighten(const PicturePtr& picture, int32_t amount, int32_t depth);
    // Towards colour; amount 0 gives the given picture itself.
    static Filtered wfxTint(const PicturePtr& picture, const QColor& colour, int32_t amount, int32_t depth);
};
