/*
 * Moves an operator chain between two vectors and a byte record. Each direction checks widths and
 * sizes first, so a refusal leaves no partial record and no half-changed expression. The record
 * does not store the operand width, so Import must be given the one that Export used.
 */
#include "script/tables/qvmathexpression.h"

#include "framework/files/binarystream.h"
#include "script/tables/recordwidths.h"

#include <algorithm>

bool QVMathExpression::Export(BinaryStream& stream, int operandWidth) const
{
    if (!RecordWidths::isValid(operandWidth) || signs.empty() || signs.size() > MaxSigns
        || vars.size() != signs.size() + 1)
        return false;
    if (!RecordWidths::fits(*std::max_element(vars.begin(), vars.end()), operandWidth))
        return false;
    // One less than the count is stored, so that 256 signs still fit the byte, as 255.
    stream.WriteUInt8(uint8_t(signs.size() - 1));
    for (uint8_t sign : signs)
        stream.WriteUInt8(sign);
    for (uint32_t operand : vars)
        RecordWidths::write(stream, operand, operandWidth);
    return true;
}

bool QVMathExpression::Import(BinaryStream& stream, int operandWidth)
{
    if (!RecordWidths::isValid(operandWidth) || stream.remaining() < 1)
        return false;
    const qint64 start = stream.Position();
    const int signCount = stream.ReadUInt8() + 1;
    // Operands outnumber signs by one: 3 signs at width 2 need 3 + 4 * 2 = 11 bytes.
    if (stream.remaining() < signCount + qint64(signCount + 1) * operandWidth) {
        stream.setPosition(start);
        return false;
    }
    std::vector<uint8_t> newSigns(signCount);
    for (uint8_t& sign : newSigns)
        sign = stream.ReadUInt8();
    std::vector<uint32_t> newVars(signCount + 1);
    for (uint32_t& operand : newVars)
        operand = RecordWidths::read(stream, operandWidth);
    signs = std::move(newSigns);
    vars = std::move(newVars);
    return true;
}
