/*
 * Writes and reads a script as a statement count followed by pairs of command number and
 * argument-list index. The index width is not stored but derived from the number of argument
 * lists, so Import must be given a count that leads to the same width as in Export.
 */
#include "script/tables/qvscript.h"

#include "framework/files/binarystream.h"
#include "script/tables/recordwidths.h"

#include <algorithm>

bool QVScript::Export(BinaryStream& stream, size_t parameterListCount) const
{
    const int width = RecordWidths::indexWidth(parameterListCount);
    if (commands.size() != params.size() || !RecordWidths::fits(commands.size(), 2))
        return false;
    // max_element on an empty vector gives the end iterator, hence the test before it is
    // dereferenced.
    if (!params.empty() && !RecordWidths::fits(*std::max_element(params.begin(), params.end()), width))
        return false;
    stream.WriteUInt16(uint16_t(commands.size()));
    for (size_t i = 0; i < commands.size(); ++i) {
        stream.WriteUInt16(commands[i]);
        RecordWidths::write(stream, params[i], width);
    }
    return true;
}

bool QVScript::Import(BinaryStream& stream, size_t parameterListCount)
{
    const int width = RecordWidths::indexWidth(parameterListCount);
    if (stream.remaining() < 2)
        return false;
    const qint64 start = stream.Position();
    const int count = stream.ReadUInt16();
    // With 300 argument lists an index takes 2 bytes, so 10 statements need 10 * (2 + 2) = 40
    // bytes after the count.
    if (stream.remaining() < qint64(count) * (2 + width)) {
        stream.setPosition(start);
        return false;
    }
    std::vector<uint16_t> newCommands(count);
    std::vector<uint32_t> newParams(count);
    for (int i = 0; i < count; ++i) {
        newCommands[i] = stream.ReadUInt16();
        newParams[i] = RecordWidths::read(stream, width);
    }
    commands = std::move(newCommands);
    params = std::move(newParams);
    // The zeros keep linenums as long as the other two arrays; error keeps its value.
    linenums.assign(count, 0);
    return true;
}

bool QVScript::Equals(const QVScript& other, bool withLineNumbers) const
{
    return commands == other.commands && params == other.params
           && (!withLineNumbers || linenums == other.linenums);
}
