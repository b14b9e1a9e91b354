#pragma once

#include "script/tables/compiledtables.h"

#include <QByteArray>
#include <stdexcept>
#include <string>
#include <vector>

// Test helpers that show compiled statements and tables in readable form.
namespace StatementText {

// Intermediate statement text with its separators shown as ^ (command),
// / (argument), ~ (line number) and | (CR).
inline std::string readable(const QByteArray& text)
{
    std::string shown = text.toStdString();
    for (char& c : shown) {
        if (c == 28)
            c = '^';
        else if (c == 31)
            c = '/';
        else if (c == 20)
            c = '~';
        else if (c == 13)
            c = '|';
    }
    return shown;
}

// The operand table as "kind:value:pointer" rows from index from on.
inline std::string operands(const CompiledTables& tables, size_t from = 0)
{
    std::string rows;
    for (size_t i = from; i < tables.ParamType().size(); ++i) {
        if (!rows.empty())
            rows += ' ';
        rows += std::to_string(tables.ParamType()[i]) + ':' + std::to_string(tables.ParamValue()[i]) + ':'
              + std::to_string(tables.ParamPtr()[i]);
    }
    return rows;
}

// One compiled script as "command/params~line" per statement, joined by ' '.
inline std::string script(const CompiledTables& tables, uint32_t index)
{
    const QVScript& compiled = tables.GameScripts().at(index);
    std::string shown;
    for (size_t i = 0; i < compiled.commands.size(); ++i) {
        if (i > 0)
            shown += ' ';
        shown += std::to_string(compiled.commands[i]) + '/' + std::to_string(compiled.params[i]);
        if (compiled.linenums[i] != 0)
            shown += '~' + std::to_string(compiled.linenums[i]);
    }
    return shown;
}

// The entries of one parameter list; throws for an index past the table.
inline std::vector<uint32_t> entries(const CompiledTables& tables, size_t index)
{
    if (index >= tables.ParameterListCount())
        throw std::out_of_range("no such parameter list");
    const std::span<const uint32_t> list = tables.ParameterListAt(index);
    return {list.begin(), list.end()};
}

// One parameter list as its entries joined by ','.
inline std::string list(const CompiledTables& tables, uint32_t index)
{
    std::string shown;
    for (const uint32_t entry : entries(tables, index)) {
        if (!shown.empty())
            shown += ',';
        shown += std::to_string(entry);
    }
    return shown;
}

} // namespace StatementText
