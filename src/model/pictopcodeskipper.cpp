#include "model/pictopcodeskipper.h"

#include "model/pictbytereader.h"
#include "model/pictpixmap.h"
#include "model/pictrowreader.h"

namespace {

constexpr int Region = -1;
constexpr int MinRegionBytes = 10;

// Data lengths of opcodes 0x30 to 0x8F, eight opcodes to a group: shapes
// with a rectangle, the "same" shapes, arcs, polygons and regions.
constexpr int ShapeGroupLengths[12] = { 8, 0, 8, 0, 8, 0, 12, 4, Region, 0, Region, 0 };

} // namespace

bool PictOpcodeSkipper::skip(PictByteReader& in, quint16 opcode, QString* error)
{
    if (opcode >= 0x8100 || (opcode >= 0x00D0 && opcode < 0x0100)) {
        skipLongLength(in);
    } else if (opcode >= 0x8000 || (opcode >= 0x00B0 && opcode < 0x00D0)) {
        // no data
    } else if (opcode >= 0x0100) {
        in.skip((opcode >> 8) * 2);
    } else if (opcode >= 0x0030 && opcode < 0x0090) {
        const int length = ShapeGroupLengths[(opcode - 0x30) >> 3];
        if (length == Region)
            return skipRegion(in, error);
        in.skip(length);
    } else {
        return skipLowOpcode(in, opcode, error);
    }
    return true;
}

bool PictOpcodeSkipper::skipLowOpcode(PictByteReader& in, quint16 opcode, QString* error)
{
    switch (opcode) {
    case 0x0001: // clip region
        return skipRegion(in, error);
    case 0x0012: // BkPixPat
    case 0x0013: // PnPixPat
    case 0x0014: // FillPixPat
        return skipPixPattern(in, error);
    case 0x0028: // LongText
        skipText(in, 4);
        break;
    case 0x0029: // DHText
    case 0x002A: // DVText
        skipText(in, 1);
        break;
    case 0x002B: // DHDVText
        skipText(in, 2);
        break;
    case 0x00A0: // ShortComment
        in.skip(2);
        break;
    case 0x00A1: // LongComment: kind, then a counted block
        in.skip(2);
        skipWordLength(in);
        break;
    case 0x0004: // TxFace
    case 0x0011: // Version
        in.skip(1);
        break;
    case 0x0003: case 0x0005: case 0x0008: case 0x000D: case 0x0015: case 0x0016: case 0x0023:
        in.skip(2);
        break;
    case 0x0006: case 0x0007: case 0x000B: case 0x000C: case 0x000E: case 0x000F: case 0x0021:
        in.skip(4);
        break;
    case 0x001A: case 0x001B: case 0x001D: case 0x001F: case 0x0022:
        in.skip(6);
        break;
    case 0x0002: case 0x0009: case 0x000A: case 0x0010: case 0x0020:
        in.skip(8);
        break;
    case 0x0000: case 0x0017: case 0x0018: case 0x0019: case 0x001C: case 0x001E:
        break;
    default: // 0x24-0x27, 0x2C-0x2F, 0x92-0x97, 0x9C-0x9F, 0xA2-0xAF
        skipWordLength(in);
        break;
    }
    return true;
}

bool PictOpcodeSkipper::skipRegion(PictByteReader& in, QString* error)
{
    const int size = in.u16();
    if (in.failed())
        return false;
    if (size < MinRegionBytes) {
        *error = QStringLiteral("The picture has a region or polygon of impossible size.");
        return false;
    }
    in.skip(size - 2);
    return true;
}

void PictOpcodeSkipper::skipWordLength(PictByteReader& in)
{
    in.skip(in.u16());
}

void PictOpcodeSkipper::skipLongLength(PictByteReader& in)
{
    in.skip(in.u32());
}

void PictOpcodeSkipper::skipText(PictByteReader& in, int prefix)
{
    in.skip(prefix);
    in.skip(in.u8());
}

bool PictOpcodeSkipper::skipPixPattern(PictByteReader& in, QString* error)
{
    const int type = in.u16();
    in.skip(8); // the old 1-bit pattern
    if (type == 2) {
        in.skip(6); // RGB colour of a dither pattern
        return true;
    }
    if (type != 1) {
        if (!in.failed())
            *error = QStringLiteral("The picture has a pattern of unknown type %1.").arg(type);
        return false;
    }
    PictPixMap map;
    map.read(in, false);
    PictRowReader rows(map, true);
    if (in.failed() || !rows.prepare(error))
        return false;
    for (int y = 0; y < map.bounds.height(); ++y) {
        if (!rows.readRow(in, error))
            return false;
    }
    return true;
}
