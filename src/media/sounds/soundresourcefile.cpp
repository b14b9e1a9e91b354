/*
 * Builds a classic Mac resource fork holding one sound resource, and wraps such a fork in an
 * AppleDouble file. fork lays out a 256-byte header area, the data and then the map; appleDouble
 * puts its own header and 32 zero bytes before the fork. Numbers are written big-endian
 * throughout.
 */
#include "media/sounds/soundresourcefile.h"

#include <QtEndian>

namespace {

QByteArray u16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray u32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

} // namespace

QByteArray SoundResourceFile::fork(const QByteArray& name, const QByteArray& soundData)
{
    constexpr quint32 dataOffset = 256;
    constexpr quint16 typeListOffset = 28;
    // The name is stored behind a single length byte, which can count no further.
    const QByteArray shortName = name.left(255);
    const QByteArray data = u32(quint32(soundData.size())) + soundData;

    // Type list: one type with one reference; the reference list follows it.
    QByteArray typeList = u16(0) + QByteArray("snd ") + u16(0) + u16(2 + 8);
    // ID 128, the name at offset 0 of the name list, no attributes, data at 0.
    const QByteArray reference = u16(128) + u16(0) + QByteArray(4, '\0') + u32(0);
    const QByteArray names = char(shortName.size()) + shortName;
    QByteArray map(24, '\0');
    // The name list starts at 28 + 10 + 12 = 50 from the start of the map.
    map += u16(typeListOffset) + u16(quint16(typeListOffset + typeList.size() + reference.size()));
    map += typeList + reference + names;

    // With 100 bytes of sound, data has 104 and the map starts at 360.
    QByteArray header = u32(dataOffset) + u32(dataOffset + quint32(data.size())) + u32(quint32(data.size()))
        + u32(quint32(map.size()));
    header += QByteArray(int(dataOffset) - header.size(), '\0');
    return header + data + map;
}

QByteArray SoundResourceFile::appleDouble(const QByteArray& fork)
{
    // The 32 zero bytes start at 26 + 24 = 50 and the fork at 82.
    constexpr quint32 finderInfoOffset = 26 + 2 * 12;
    constexpr quint32 forkOffset = finderInfoOffset + 32;
    QByteArray file = u32(0x00051607) + u32(0x00020000) + QByteArray(16, '\0') + u16(2);
    file += u32(9) + u32(finderInfoOffset) + u32(32);
    file += u32(2) + u32(forkOffset) + u32(quint32(fork.size()));
    file += QByteArray(32, '\0');
    return file + fork;
}
