/*
 * Rebuilds the tables in one forward pass, with each helper leaving the stream where the next one
 * starts. The parts carry no tags or offsets, so the order of the reads is the format and must
 * match the writer. Operands come first because their number sets the width of the operand indexes
 * in lists and expressions, and lists come before scripts because the script import is given the
 * number of lists. A helper returns an empty string on success, else the message that Read hands
 * on at once, leaving the tables partly filled.
 */
#include "script/tables/compiledtablesreader.h"

#include "framework/files/binarystream.h"
#include "script/tables/compiledtables.h"
#include "script/tables/compiledtableswriter.h"
#include "script/tables/recordwidths.h"

namespace {

QString endsInside(const char* what)
{
    return QStringLiteral("The file ends inside its %1.").arg(QLatin1String(what));
}

// Whether count entries of at least entrySize bytes each fit in what is left.
bool fits(const BinaryStream& stream, qint64 count, qint64 entrySize)
{
    // The entry size is the least one entry can take, so passing here does not promise that
    // entries of varying length are complete; their own reads are checked again. The product is
    // 64-bit, so a count near the 32-bit limit cannot wrap to a small one.
    return !stream.failed() && count * entrySize <= stream.remaining();
}

QString readOperands(BinaryStream& stream, CompiledTables& tables)
{
    const uint32_t count = stream.ReadUInt32();
    const int valueWidth = stream.ReadUInt8();
    const int pointerWidth = stream.ReadUInt8();
    if (stream.failed())
        return endsInside("operand table");
    // The widths must be known to be valid before the record size is worked out from them. Widths
    // 2 and 1 make 4-byte records, so 100 operands need 400 bytes.
    if (!RecordWidths::isValid(valueWidth) || !RecordWidths::isValid(pointerWidth))
        return QStringLiteral("Its operand table has fields of %1 and %2 bytes.").arg(valueWidth).arg(pointerWidth);
    if (!fits(stream, count, 1 + valueWidth + pointerWidth))
        return endsInside("operand table");
    for (uint32_t i = 0; i < count; ++i) {
        // Kind and value are read into locals because C++ does not fix the order in which call
        // arguments are evaluated; a second read inside the call could take the fields in the
        // wrong order.
        const uint8_t kind = stream.ReadUInt8();
        const uint32_t value = RecordWidths::read(stream, valueWidth);
        tables.AppendOperand(kind, value, RecordWidths::read(stream, pointerWidth));
    }
    return {};
}

QString readLists(BinaryStream& stream, CompiledTables& tables, int operandWidth)
{
    const uint32_t count = stream.ReadUInt32();
    const int countWidth = stream.ReadUInt8();
    if (stream.failed())
        return endsInside("argument lists");
    if (countWidth != 1 && countWidth != 2)
        return QStringLiteral("Its argument lists have counts of %1 bytes.").arg(countWidth);
    // An empty list still takes its count field, so that width is the least size of a list.
    if (!fits(stream, count, countWidth))
        return endsInside("argument lists");
    for (uint32_t i = 0; i < count; ++i) {
        QVParameters list;
        if (!list.Import(stream, operandWidth, countWidth))
            return endsInside("argument lists");
        tables.AppendParameterList(list.list);
    }
    return {};
}

QString readScripts(BinaryStream& stream, CompiledTables& tables)
{
    // The field holds the last script index, not a count: 3 means that scripts 1, 2 and 3 follow.
    // Script 0 is already in the fresh tables.
    const uint32_t last = stream.ReadUInt32();
    if (!fits(stream, last, 2))
        return endsInside("scripts");
    const size_t listCount = tables.ParameterListCount();
    for (uint32_t i = 1; i <= last; ++i) {
        QVScript script;
        if (!script.Import(stream, listCount))
            return endsInside("scripts");
        tables.AppendScript(std::move(script));
    }
    return {};
}

QString readExpressions(BinaryStream& stream, CompiledTables& tables, int operandWidth)
{
    const uint32_t count = stream.ReadUInt32();
    // The least size counted is two bytes and two operand indexes, so 6 bytes at width 2.
    if (!fits(stream, count, 2 + 2 * qint64(operandWidth)))
        return endsInside("math expressions");
    for (uint32_t i = 0; i < count; ++i) {
        QVMathExpression expression;
        if (!expression.Import(stream, operandWidth))
            return endsInside("math expressions");
        tables.AppendMathExpression(std::move(expression));
    }
    return {};
}

} // namespace

QString CompiledTablesReader::Read(BinaryStream& stream, CompiledTables& tables)
{
    QString problem = readOperands(stream, tables);
    // This has to give the width the writer used, so it calls the writer's own function. It counts
    // the whole operand table, which is why the tables must start fresh: 200 operands already
    // there and 100 read would give 2 bytes instead of 1.
    const int operandWidth = CompiledTablesWriter::operandIndexWidth(tables.ParamType().size());
    if (problem.isEmpty())
        problem = readLists(stream, tables, operandWidth);
    if (problem.isEmpty())
        problem = readScripts(stream, tables);
    if (!problem.isEmpty())
        return problem;

    const int numberLiterals = stream.ReadUInt16();
    if (!fits(stream, numberLiterals, 8))
        return endsInside("number literals");
    for (int i = 0; i < numberLiterals; ++i)
        tables.AppendNumberLiteral(stream.ReadDouble());
    // Both counts are held back until the string counts are read, since SetUnnamedCounts takes the
    // four together.
    const int numberVariables = stream.ReadUInt16();
    const int numberArrays = stream.ReadUInt16();
    if (stream.failed())
        return endsInside("variable counts");

    problem = readExpressions(stream, tables, operandWidth);
    if (!problem.isEmpty())
        return problem;

    const int stringLiterals = stream.ReadUInt16();
    if (!fits(stream, stringLiterals, 2))
        return endsInside("string literals");
    for (int i = 0; i < stringLiterals; ++i) {
        // The check above covered just the length fields, so each literal is tested after its
        // bytes are read and before it is appended.
        const QByteArray literal = stream.Read(stream.ReadUInt16());
        if (stream.failed())
            return endsInside("string literals");
        tables.AppendStringLiteral(literal);
    }
    const int stringVariables = stream.ReadUInt16();
    const int stringArrays = stream.ReadUInt16();
    if (stream.failed())
        return endsInside("variable counts");
    tables.SetUnnamedCounts(size_t(numberVariables), size_t(numberArrays), size_t(stringVariables),
                            size_t(stringArrays));
    return {};
}
