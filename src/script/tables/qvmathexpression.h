#pragma once

#include <cstdint>
#include <vector>

class BinaryStream;

// A compiled math expression: vars(0) signs(0) vars(1) ... vars(n), applied
// strictly from left to right. signs holds operator codes (see MathSigns),
// vars operand indexes, one more than signs.
class QVMathExpression
{
public:
    static constexpr int MaxSigns = 256;

    std::vector<uint8_t> signs;
    std::vector<uint32_t> vars;

    // Writes the highest sign index (one byte), the signs, then the operands
    // in operandWidth (1, 2 or 4) bytes. Writes nothing and returns false for
    // an invalid width, an operand that does not fit it, or an expression
    // that is not 1 to 256 signs with one operand more.
    bool Export(BinaryStream& stream, int operandWidth) const;
    // Reads what Export wrote with the same width. A record that runs past
    // the end of the stream, or an invalid width, is refused: the expression
    // and the stream position stay as they were.
    bool Import(BinaryStream& stream, int operandWidth);
    bool Equals(const QVMathExpression& other) const
    {
        return signs == other.signs && vars == other.vars;
    }
};
