#pragma once

#include "framework/core/result.h"

#include <QString>
#include <cstddef>
#include <cstdint>

class BinaryStream;
class CompiledTables;

// Writes the compiled tables section of a game data file: the operand table,
// the parameter lists, the scripts from 1, the literals, the counts of the
// variables and arrays, and the math expressions.
class CompiledTablesWriter
{
public:
    // Appends the section to the stream. A table too large for its field is
    // refused before anything is appended: the problem's message then says
    // which in words.
    static Result<void> Write(BinaryStream& stream, const CompiledTables& tables);

    // Width of the operand values and pointers: 1 byte when the largest is at
    // most 254, 2 bytes up to 65534, else 4.
    static int valueWidth(uint32_t largest);
    // Width of an operand index in lists and expressions, for an operand table
    // of that many entries: 1 byte up to 256 (none too), 2 up to 65536, else 4.
    static int operandIndexWidth(size_t operandCount);
    // Width of the lists' entry counts: 2 when some list holds more than 254
    // entries, else 1.
    static int listCountWidth(size_t longestList);
};
