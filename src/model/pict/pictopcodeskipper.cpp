#include "model/pict/pictopcodeskipper.h"

#include "model/pict/pictbytereader.h"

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
        skipLowOpcode(in, opcode);
    }
    return true;
}

void PictOpcodeSkipper::skipLowOpcode(PictByteReader& in, quint16 opcode)
{
    switch (opcode) {
    case 0x00A0: // ShortComment
        in.skip(2);
        break;
    case 0x00A1: // LongComment: kind, then a counted block
        in.skip(2);
        skipWordLength(in);
        break;
    case 0x0011: // Version
        in.skip(1);
        break;
    case 0x0015: case 0x0016:
        in.skip(2);
        break;
    case 0x0006: case 0x000C:
        in.skip(4);
        break;
    case 0x001D: case 0x001F:
        in.skip(6);
        break;
    case 0x0010:
        in.skip(8);
        break;
    case 0x0000: case 0x0017: case 0x0018: case 0x0019: case 0x001C: case 0x001E:
        break;
    default: // 0x24-0x27, 0x2D-0x2F, 0x92-0x97, 0x9C-0x9F, 0xA2-0xAF
        skipWordLength(in);
        break;
    }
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
