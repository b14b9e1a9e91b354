#pragma once

#include "script/compiler/compileresult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

class CompiledTables;
class ExpressionCompiler;
class ScriptLocation;
class StatementCompiler;
class StatementList;
class StatementRecords;

// The heads of the block statements (ON TIMER, SELECT CASE, CASE, FOR, IF
// on a line of its own), whose last field the block builder fills, and the
// one-line IF, which is complete at once. Each appends its statement, or
// gives the problem and appends nothing.
class BlockHeadCompiler
{
public:
    BlockHeadCompiler(CompiledTables& tables, ExpressionCompiler& expressions, StatementRecords& records,
                      StatementCompiler& statements);

    // The whole line, from its keywords on.
    CompileResult<void> OnTimer(QByteArrayView line, StatementList& out);
    CompileResult<void> SelectCase(QByteArrayView line, StatementList& out);
    CompileResult<void> For(QByteArrayView line, StatementList& out);
    CompileResult<void> IfBlock(QByteArrayView line, StatementList& out);
    // "IFL ", the condition, byte 29, the statement.
    CompileResult<void> OneLineIf(QByteArrayView line, const ScriptLocation& location, bool keepLineNumbers,
                                  StatementList& out);
    // The argument text of a CASE line.
    CompileResult<void> Case(QByteArrayView arguments, StatementList& out);

private:
    struct Comparison {
        uint32_t left = 0;
        uint32_t code = 0;
        uint32_t right = 0;
        uint32_t type = 0;
    };

    CompileResult<void> compare(QByteArrayView condition, Comparison& comparison);
    CompileResult<void> selector(uint32_t command, QByteArrayView text, StatementList& out);

    CompiledTables& m_tables;
    ExpressionCompiler& m_expressions;
    StatementRecords& m_records;
    StatementCompiler& m_statements;
};
