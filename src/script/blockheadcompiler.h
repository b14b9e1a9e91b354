#pragma once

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
// one-line IF, which is complete at once. Each appends its statement and
// returns an empty text, or returns the error text and appends nothing.
class BlockHeadCompiler
{
public:
    BlockHeadCompiler(CompiledTables& tables, ExpressionCompiler& expressions, StatementRecords& records,
                      StatementCompiler& statements);

    // The whole line, from its keywords on.
    QByteArray OnTimer(QByteArrayView line, StatementList& out);
    QByteArray SelectCase(QByteArrayView line, StatementList& out);
    QByteArray For(QByteArrayView line, StatementList& out);
    QByteArray IfBlock(QByteArrayView line, StatementList& out);
    // "IFL ", the condition, byte 29, the statement.
    QByteArray OneLineIf(QByteArrayView line, const ScriptLocation& location, bool keepLineNumbers,
                         StatementList& out);
    // The argument text of a CASE line.
    QByteArray Case(QByteArrayView arguments, StatementList& out);

private:
    struct Comparison {
        uint32_t left = 0;
        uint32_t code = 0;
        uint32_t right = 0;
        uint32_t type = 0;
    };

    QByteArray compare(QByteArrayView condition, Comparison& comparison);
    QByteArray selector(uint32_t command, QByteArrayView text, StatementList& out);

    CompiledTables& m_tables;
    ExpressionCompiler& m_expressions;
    StatementRecords& m_records;
    StatementCompiler& m_statements;
};
