#pragma once

#include <cstdint>
#include <span>
#include <vector>

class BinaryStream;

// A compiled argument list, or the parts of a concatenation: operand indexes
// in order, or, where a statement or function puts them, array indexes,
// codes and script numbers.
class QVParameters
{
public:
    std::vector<uint32_t> list;

    // Writes the entry count (countWidth 1 or 2 bytes), then every entry in
    // itemWidth (1, 2 or 4) bytes. Writes nothing and returns false when a
    // width is invalid or a value does not fit its field.
    bool Export(BinaryStream& stream, int itemWidth, int countWidth) const { return Export(list, stream, itemWidth, countWidth); }
    static bool Export(std::span<const uint32_t> list, BinaryStream& stream, int itemWidth, int countWidth);
    // Reads what Export wrote with the same widths. A record that runs past
    // the end of the stream, or an invalid width, is refused: the list and
    // the stream position stay as they were.
    bool Import(BinaryStream& stream, int itemWidth, int countWidth);
    bool Equals(const QVParameters& other) const { return list == other.list; }
};
