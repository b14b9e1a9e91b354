/*
 * Turns the tables into the byte layout that CompiledTablesReader takes apart. The section is
 * built in a buffer of its own and copied to the caller's stream once nothing more can be refused.
 * Field widths are settled for a whole table before its first record; most are stored in the file,
 * but the operand index width is not, and the reader works it out again from the operand count. A
 * change to the order of the parts or to that rule therefore has to be made on both sides. Helpers
 * that can refuse return a message, empty on success.
 */
#include "script/tables/compiledtableswriter.h"

#include "framework/files/binarystream.h"
#include "script/tables/compiledtables.h"
#include "script/tables/recordwidths.h"

#include <algorithm>

namespace {

// The largest number an unsigned 16-bit field holds; a count of 65536 would be cast to 0.
constexpr size_t kShortCount = 65535;

QString cannotBuild(const QString& what)
{
    return what + QStringLiteral(" The game can't be built.");
}

uint32_t largestOf(std::span<const uint32_t> values)
{
    // An empty range has no element to dereference, and its 0 leads to the narrowest width.
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// The first table whose count does not fit its 16-bit field.
QString checkShortCounts(const CompiledTables& tables)
{
    // These counts are cast to 16 bits further down without another test, so this check has to run
    // before the section is written.
    const std::pair<size_t, const char*> counts[] = {
        {tables.NumberLiterals().size(), "number literals"},
        {tables.NumberVariableCount(), "number variables"},
        {tables.NumberArrayCount(), "number arrays"},
        {tables.StringLiterals().size(), "string literals"},
        {tables.StringVariableCount(), "string variables"},
        {tables.StringArrayCount(), "string arrays"},
    };
    for (const auto& [count, name] : counts)
        if (count > kShortCount)
            return cannotBuild(QStringLiteral("Too many %1.").arg(QLatin1String(name)));
    return {};
}

void writeOperands(BinaryStream& section, const CompiledTables& tables)
{
    const std::vector<uint8_t>& kinds = tables.ParamType();
    const std::vector<uint32_t>& values = tables.ParamValue();
    const std::vector<uint32_t>& pointers = tables.ParamPtr();
    // One pass finds the largest number of each column, the next writes the records. Values up to
    // 300 and pointers up to 20 give widths 2 and 1, so each operand takes 4 bytes with its kind.
    const int valueBytes = CompiledTablesWriter::valueWidth(largestOf(values));
    const int pointerBytes = CompiledTablesWriter::valueWidth(largestOf(pointers));
    section.WriteUInt32(uint32_t(kinds.size()));
    section.WriteUInt8(uint8_t(valueBytes));
    section.WriteUInt8(uint8_t(pointerBytes));
    for (size_t i = 0; i < kinds.size(); ++i) {
        section.WriteUInt8(kinds[i]);
        RecordWidths::write(section, values[i], valueBytes);
        RecordWidths::write(section, pointers[i], pointerBytes);
    }
}

QString writeLists(BinaryStream& section, const CompiledTables& tables, int operandWidth)
{
    const size_t count = tables.ParameterListCount();
    size_t longest = 0;
    for (size_t i = 0; i < count; ++i)
        longest = std::max(longest, tables.ParameterListAt(i).size());
    // One width serves the whole table, so the longest list decides: a single list of 300 entries
    // gives them all 2-byte counts.
    const int countWidth = CompiledTablesWriter::listCountWidth(longest);
    section.WriteUInt32(uint32_t(count));
    section.WriteUInt8(uint8_t(countWidth));
    for (size_t i = 0; i < count; ++i) {
        const std::span<const uint32_t> list = tables.ParameterListAt(i);
        if (!QVParameters::Export(list, section, operandWidth, countWidth)) {
            // Tells the two refusals apart. If the length is not to blame, an entry is too wide
            // for the operand index, such as 300 in a table of 200 operands with 1-byte indexes.
            // The largest entry is named, since it cannot fit if a smaller one does not.
            if (list.size() > kShortCount)
                return cannotBuild(QStringLiteral("An argument list has more than 65535 entries."));
            return cannotBuild(QStringLiteral("An argument list holds the number %1, which does not fit its "
                                              "%2-byte field in the game data file.")
                                   .arg(largestOf(list))
                                   .arg(operandWidth));
        }
    }
    return {};
}

QString writeScripts(BinaryStream& section, const std::vector<QVScript>& scripts, size_t listCount)
{
    // Stores the last index instead of the count, as script 0 is not written: three scripts give
    // 2, followed by scripts 1 and 2. The test for an empty table keeps size() - 1 from wrapping
    // around.
    section.WriteUInt32(uint32_t(scripts.empty() ? 0 : scripts.size() - 1));
    for (size_t i = 1; i < scripts.size(); ++i) {
        if (!scripts[i].Export(section, listCount))
            return cannotBuild(QStringLiteral("A script has more than 65535 statements."));
    }
    return {};
}

QString writeExpressions(BinaryStream& section, const std::vector<QVMathExpression>& expressions, int operandWidth)
{
    section.WriteUInt32(uint32_t(expressions.size()));
    for (const QVMathExpression& expression : expressions) {
        if (!expression.Export(section, operandWidth))
            return cannotBuild(QStringLiteral("A math expression has more than 256 operators."));
    }
    return {};
}

QString writeStringLiterals(BinaryStream& section, const std::vector<QByteArray>& literals)
{
    section.WriteUInt16(uint16_t(literals.size()));
    for (const QByteArray& literal : literals) {
        // The number of literals was checked beforehand, but the length of each is first checked
        // here, before its cast to 16 bits.
        if (literal.size() > qsizetype(kShortCount))
            return cannotBuild(QStringLiteral("A string literal is longer than 65535 bytes."));
        section.WriteUInt16(uint16_t(literal.size()));
        section.Write(literal);
    }
    return {};
}

} // namespace

int CompiledTablesWriter::valueWidth(uint32_t largest)
{
    // The limit is one below what a byte holds, so a largest value of 255 already takes 2 bytes,
    // and 65535 takes 4.
    if (largest <= 254)
        return 1;
    if (largest <= 65534)
        return 2;
    return 4;
}

int CompiledTablesWriter::operandIndexWidth(size_t operandCount)
{
    // The limit is a count, not an index: 256 operands have the indexes 0 to 255, which fit a
    // byte, while a 257th has index 256. The reader calls this too, so other limits would make
    // existing files unreadable.
    if (operandCount <= 256)
        return 1;
    if (operandCount <= 65536)
        return 2;
    return 4;
}

int CompiledTablesWriter::listCountWidth(size_t longestList)
{
    // A longest list of 254 entries keeps 1-byte counts and one of 255 moves to 2.
    return longestList > 254 ? 2 : 1;
}

Result<void> CompiledTablesWriter::Write(BinaryStream& stream, const CompiledTables& tables)
{
    QString problem = checkShortCounts(tables);
    if (!problem.isEmpty())
        return Result<void>::failure(problem);

    const int operandWidth = operandIndexWidth(tables.ParamValue().size());
    // Later parts can still be refused after earlier ones are written, so they gather here and not
    // in the caller's stream.
    BinaryStream section;
    writeOperands(section, tables);
    problem = writeLists(section, tables, operandWidth);
    if (problem.isEmpty())
        problem = writeScripts(section, tables.GameScripts(), tables.ParameterListCount());
    if (!problem.isEmpty())
        return Result<void>::failure(problem);

    section.WriteUInt16(uint16_t(tables.NumberLiterals().size()));
    for (double literal : tables.NumberLiterals())
        section.WriteDouble(literal);
    section.WriteUInt16(uint16_t(tables.NumberVariableCount()));
    section.WriteUInt16(uint16_t(tables.NumberArrayCount()));

    // Expressions stand between the number and string parts, and the reader expects them there.
    problem = writeExpressions(section, tables.MathExpressions(), operandWidth);
    if (problem.isEmpty())
        problem = writeStringLiterals(section, tables.StringLiterals());
    if (!problem.isEmpty())
        return Result<void>::failure(problem);
    section.WriteUInt16(uint16_t(tables.StringVariableCount()));
    section.WriteUInt16(uint16_t(tables.StringArrayCount()));

    stream.Write(section.data());
    return {};
}
