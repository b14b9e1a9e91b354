/*
 * Writes and reads integers byte by byte with shifts, so the result does not depend on the
 * machine's own byte order. Reads past the end give zero.
 */
#pragma once

#include <QByteArray>
#include <cstdint>
#include <cstring>

// Byte images of the layer's structures: fields in memory order, multi-byte
// fields little-endian or big-endian as asked.
namespace VXGLBytes {
inline void put32(QByteArray& out, uint32_t value, bool littleEndian)
{
    for (int i = 0; i < 4; ++i) {
        // 0x11223344 is stored as 44 33 22 11 little-endian and as 11 22 33 44 big-endian.
        const int shift = littleEndian ? 8 * i : 8 * (3 - i);
        out.append(char((value >> shift) & 0xFF));
    }
}

inline uint32_t get32(const QByteArray& in, int at, bool littleEndian)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        // Through uint8_t, since a signed char of 0x80 or more would spread its sign over the
        // higher bytes.
        const uint32_t byte = at + i < in.size() ? uint8_t(in[at + i]) : 0;
        const int shift = littleEndian ? 8 * i : 8 * (3 - i);
        value |= byte << shift;
    }
    return value;
}

inline uint8_t get8(const QByteArray& in, int at)
{
    return at < in.size() ? uint8_t(in[at]) : 0;
}

inline uint32_t swap32(uint32_t value)
{
    return ((value & 0xFF) << 24) | ((value & 0xFF00) << 8) | ((value >> 8) & 0xFF00) | (value >> 24);
}
}
