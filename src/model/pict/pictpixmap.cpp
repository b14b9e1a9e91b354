#include "model/pict/pictpixmap.h"

#include "model/pict/pictbytereader.h"

namespace {

constexpr int ColorEntryBytes = 8;
constexpr quint16 DeviceColorTable = 0x8000;

QRgb rgb48(const uchar* p)
{
    return qRgb(p[0], p[2], p[4]);
}

} // namespace

void PictPixMap::read(PictByteReader& in, bool direct)
{
    if (direct)
        in.skip(4);
    const quint16 rowBytesWord = in.u16();
    isPixMap = rowBytesWord & 0x8000;
    rowBytes = rowBytesWord & 0x3FFF;
    bounds = in.rect();
    colors.fill(qRgb(0, 0, 0));
    if (!isPixMap) {
        pixelSize = 1;
        cmpCount = 1;
        packType = 0;
        colors[0] = qRgb(255, 255, 255);
        return;
    }
    in.skip(2); // pmVersion
    packType = in.u16();
    in.skip(12); // packSize, hRes, vRes
    in.skip(2); // pixelType
    pixelSize = in.u16();
    cmpCount = in.u16();
    in.skip(14); // cmpSize, planeBytes, pmTable, pmReserved
    if (!direct)
        readColorTable(in);
}

void PictPixMap::readColorTable(PictByteReader& in)
{
    in.skip(4); // ctSeed
    const quint16 flags = in.u16();
    const int count = quint16(in.u16() + 1);
    const uchar* entries = in.take(qsizetype(count) * ColorEntryBytes);
    if (!entries)
        return;
    for (int i = 0; i < count; ++i) {
        const uchar* entry = entries + i * ColorEntryBytes;
        const int index = (flags & DeviceColorTable) ? i : (entry[0] << 8 | entry[1]);
        if (index < int(colors.size()))
            colors[size_t(index)] = rgb48(entry + 2);
    }
}
