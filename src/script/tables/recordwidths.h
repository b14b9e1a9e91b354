#pragma once

#include <cstddef>
#include <cstdint>

class BinaryStream;

// Unsigned integers of 1, 2 or 4 bytes in the compiled records, in the
// stream's byte order.
class RecordWidths
{
public:
    static bool isValid(int width) { return width == 1 || width == 2 || width == 4; }
    // True when value fits a field of that many bytes.
    static bool fits(uint64_t value, int width);
    static void write(BinaryStream& stream, uint32_t value, int width);
    static uint32_t read(BinaryStream& stream, int width);
    // The index width of a table of that many entries in a script record:
    // 1 byte for 1 to 256 entries, 2 bytes up to 65,536, else 4 (none too).
    static int indexWidth(size_t entries);
};
