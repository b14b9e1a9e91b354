#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class BinaryStream;

// A compiled script: per statement its command number, its source line
// (0 when line numbers are not kept) and the index of its argument list in
// the parameter-list table. The three arrays always have equal length.
class QVScript
{
public:
    std::vector<uint16_t> commands;
    std::vector<uint32_t> linenums;
    std::vector<uint32_t> params;
    bool error = false;

    // Writes the statement count (u16), then per statement its command number
    // (u16) and its argument-list index in the width that parameterListCount
    // lists call for (RecordWidths::indexWidth). Line numbers are not written.
    // Writes nothing and returns false when a count or index does not fit.
    bool Export(BinaryStream& stream, size_t parameterListCount) const;
    // Reads what Export wrote for the same list count; the line numbers
    // become 0. A record that runs past the end of the stream is refused:
    // the script and the stream position stay as they were.
    bool Import(BinaryStream& stream, size_t parameterListCount);
    // Same statements and argument lists, and with withLineNumbers the same
    // lines; error is never compared.
    bool Equals(const QVScript& other, bool withLineNumbers) const;
};
