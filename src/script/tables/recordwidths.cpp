/*
 * Ties each field width to its range check and its stream call, so that the record classes agree
 * on what a width means.
 */
#include "script/tables/recordwidths.h"

#include "framework/files/binarystream.h"

bool RecordWidths::fits(uint64_t value, int width)
{
    switch (width) {
    case 1: return value <= 0xFF;
    case 2: return value <= 0xFFFF;
    case 4: return value <= 0xFFFFFFFF;
    default: return false;
    }
}

// Cuts the value to the width without a check, so callers test it with fits first: 300 at width 1
// would be written as 44.
void RecordWidths::write(BinaryStream& stream, uint32_t value, int width)
{
    switch (width) {
    case 1: stream.WriteUInt8(uint8_t(value)); break;
    case 2: stream.WriteUInt16(uint16_t(value)); break;
    case 4: stream.WriteUInt32(value); break;
    default: break;
    }
}

uint32_t RecordWidths::read(BinaryStream& stream, int width)
{
    switch (width) {
    case 1: return stream.ReadUInt8();
    case 2: return stream.ReadUInt16();
    case 4: return stream.ReadUInt32();
    default: return 0;
    }
}

// Goes by the highest index, not the count: 256 entries end at index 255, which still fits one
// byte.
int RecordWidths::indexWidth(size_t entries)
{
    if (entries >= 1 && entries <= 256)
        return 1;
    if (entries >= 257 && entries <= 65536)
        return 2;
    return 4;
}
