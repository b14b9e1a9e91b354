/*
 * Splits the statements into three parallel columns, for commands, argument list indexes and
 * lines, and passes these to the tables for a script index. The columns are members, refilled on
 * each call, so one object can't build two scripts at once.
 */
#include "script/compiler/statementrecords.h"

#include "script/tables/compiledtables.h"
#include "script/compiler/statementlist.h"

const char* const StatementRecords::TooManyStatementsMessage =
    "Too many statements in one script (maximum is 65535).";

StatementRecords::StatementRecords(CompiledTables& tables)
    : m_tables(tables)
{
}

int64_t StatementRecords::CreateQVScript(const StatementList& statements, size_t from, bool keepLineNumbers)
{
    if (from >= statements.size())
        return 0;
    const size_t count = statements.size() - from;
    // Tested before the loop, since GetParamsIndex in there already interns argument lists.
    if (count > MaxStatements)
        return -1;
    m_commands.clear();
    m_params.clear();
    m_lines.clear();
    for (size_t i = from; i < statements.size(); ++i) {
        const StatementList::Statement& statement = statements[i];
        const auto values = statements.arguments(i);
        m_fields.assign(values.begin(), values.end());
        // The open field becomes a real 0, so arguments 7 and 8 with an open field are interned as
        // 7, 8, 0.
        if (statement.open)
            m_fields.push_back(0);
        m_commands.push_back(uint16_t(statement.command));
        m_params.push_back(m_tables.GetParamsIndex(m_fields));
        m_lines.push_back(statement.line);
    }
    return m_tables.GetScriptIndex(m_commands, m_params, m_lines, keepLineNumbers);
}
