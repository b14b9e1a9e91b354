#include "model/gamemethods.h"

#include "framework/binarystream.h"
#include "model/macroman.h"

int32_t GameMethods::ReadMedium(BinaryStream& stream)
{
    if (stream.LittleEndian)
        return 0;
    const int32_t high = stream.ReadUInt8();
    return high * 65536 + stream.ReadUInt16();
}

QString GameMethods::DealWithString(const QByteArray& text, int fileVersion)
{
    if (fileVersion <= 1)
        return MacRoman::toUnicode(text);
    return QString::fromUtf8(text);
}
