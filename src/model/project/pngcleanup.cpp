/*
 * Walks the chunks that follow the signature and copies the needed ones whole. Since no byte of a
 * chunk changes, its CRC still matches.
 */
#include "model/project/pngcleanup.h"

#include "framework/files/binarystream.h"

#include <array>

namespace {

constexpr qint64 kSignatureLength = 8;
// Length, type and CRC around a chunk's data.
constexpr qint64 kChunkOverhead = 12;

bool isKept(const QByteArray& type)
{
    static const std::array<QByteArray, 4> kept = {"IHDR", "PLTE", "IDAT", "IEND"};
    for (const QByteArray& name : kept)
        if (type == name)
            return true;
    return false;
}

} // namespace

QByteArray PngCleanup::CleanUpPNG(const QByteArray& png)
{
    if (png.size() < kSignatureLength)
        return {};
    QByteArray result = png.left(kSignatureLength);
    BinaryStream stream(png);
    stream.setPosition(kSignatureLength);
    while (stream.remaining() >= kChunkOverhead) {
        const qint64 start = stream.Position();
        const quint32 length = stream.ReadUInt32();
        const QByteArray type = stream.Read(4);
        // The 4 is the CRC after the data. The comparison is made in 64 bits, so a very large
        // length does not turn negative.
        if (qint64(length) > stream.remaining() - 4)
            break;
        const qint64 chunkLength = kChunkOverhead + qint64(length);
        if (isKept(type))
            result.append(png.constData() + start, chunkLength);
        // Counts from the chunk's start, because its data and CRC were not read. A chunk with 13
        // data bytes takes 25.
        stream.setPosition(start + chunkLength);
        if (type == "IEND")
            break;
    }
    return result;
}
