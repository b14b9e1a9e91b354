#pragma once

#include "script/compiler/compileresult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <vector>

class CompiledTables;
class ExpressionCompiler;
class StatementList;

// Statements that change variables and arrays: number and string
// assignments (with their compound operators), DIM, and INSERTARRAY,
// REMOVEARRAY and APPENDARRAY. Each appends its statement, or gives
// the problem and appends nothing.
class AssignmentCompiler
{
public:
    AssignmentCompiler(CompiledTables& tables, ExpressionCompiler& expressions);

    // arguments: target, byte 30, value, byte 30, compound operator.
    CompileResult<void> CompileLETN(QByteArrayView arguments, StatementList& out);
    CompileResult<void> CompileLETS(QByteArrayView arguments, StatementList& out);
    // The whole line, "DIM " included.
    CompileResult<void> CompileDIM(QByteArrayView line, StatementList& out);
    // INSERTARRAY (81), REMOVEARRAY (85) or APPENDARRAY (5); a string array
    // makes them 108, 109 or 110.
    CompileResult<void> CompileArrayCommand(int32_t command, QByteArrayView word, QByteArrayView arguments,
                                            StatementList& out);

private:
    CompiledTables& m_tables;
    ExpressionCompiler& m_expressions;
    std::vector<uint32_t> m_fields; // reused for every statement
};
