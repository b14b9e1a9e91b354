#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

class BinaryStream;

// Reading helpers of the project file.
class GameMethods
{
public:
    // One byte and a 16-bit integer: the inverse of ConversionMethods::WriteMedium.
    // 0, reading nothing, on a little-endian stream.
    static int32_t ReadMedium(BinaryStream& stream);
    // The text of an old card: MacRoman in files of versions 0 and 1, UTF-8 later.
    static QString DealWithString(const QByteArray& text, int fileVersion);
};
