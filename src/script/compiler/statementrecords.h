#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CompiledTables;
class StatementList;

// Turns compiled statements into a compiled script of the script table:
// per statement its command number, its interned argument list and its
// line; an equal script already in the table is reused.
class StatementRecords
{
public:
    // A script record counts its statements in 16 bits.
    static constexpr size_t MaxStatements = 65535;
    static const char* const TooManyStatementsMessage;

    explicit StatementRecords(CompiledTables& tables);

    // The script index of the statements from index from on; 0 when there
    // are none; -1, interning nothing, when there are more than MaxStatements.
    int64_t CreateQVScript(const StatementList& statements, size_t from, bool keepLineNumbers);

private:
    CompiledTables& m_tables;
    // One statement's argument list and the script's columns, reused: the
    // table copies a script only when it is new.
    std::vector<uint32_t> m_fields;
    std::vector<uint16_t> m_commands;
    std::vector<uint32_t> m_params;
    std::vector<uint32_t> m_lines;
};
