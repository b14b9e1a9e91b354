#pragma once

#include "framework/graphics/picture.h"
#include "framework/core/result.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

class BinaryStream;
class PictureBudget;

// The value encodings of the project file: big-endian 16-bit and three-byte
// (medium) integers, flag characters and flag bytes, picture bytes in PICT
// form, and the size texts people read. The integer encoders keep the low
// bits of values outside their range.
class ConversionMethods
{
public:
    static QByteArray ShortToString(int32_t value);
    // 256 x the first byte + the last byte; 0 for fewer than 2 bytes.
    static int32_t StringToShort(const QByteArray& bytes);
    static QByteArray MediumToString(int32_t value);
    // 65536 x the first byte + 256 x the second + the last; 0 for fewer than 3 bytes.
    static int32_t StringToMedium(const QByteArray& bytes);
    // Writes the three bytes of MediumToString; false, writing nothing, on a
    // little-endian stream, which cannot hold them.
    static bool WriteMedium(BinaryStream& stream, int32_t value);

    // "1" or "0".
    static QByteArray BooleanTo1(bool flag);
    // Element 0 goes to the most significant bit.
    static uint8_t BooleansToByte(const std::array<bool, 8>& flags);
    // Bit n, 1 (mask 0x80) to 8 (mask 0x01), of a flag byte.
    static bool NthBit(int32_t value, int n);

    // "0 B", "1023 B", "1 KB", "1.5 MB" and so on; a sound's size may pass
    // 2 GB.
    static QString NumberToPrettySize(int64_t count);

    // The picture in PICT form; no picture gives no bytes.
    static QByteArray PictureToString(const PicturePtr& picture);
    // The picture of PICT bytes; no bytes give no picture. Bytes that do not
    // decode, or a picture beyond the budget, give the problem whose message
    // is the reason.
    static Result<PicturePtr> StringToPicture(const QByteArray& bytes, PictureBudget* budget = nullptr);

    // The picture placement last confirmed, 0 at start; not stored.
    static inline int32_t ImpLast = 0;
};
