#pragma once

#include "script/compiler/assignmentcompiler.h"
#include "script/compiler/blockheadcompiler.h"
#include "script/compiler/commandcompiler.h"
#include "script/compiler/usermethods.h"

#include <QByteArray>
#include <QByteArrayView>

class CompiledTables;
class ExpressionCompiler;
class ScriptLocation;
class StatementList;
class StatementRecords;

// Compiles one normalised statement line into one statement: recognises
// the kind of statement, compiles its expressions into operands and appends
// the statement with its fields.
class StatementCompiler
{
public:
    // The methods are read as they are now; make one for each compile.
    StatementCompiler(CompiledTables& tables, ExpressionCompiler& expressions, const UserMethods::List& methods,
                      StatementRecords& records);

    // Appends the statement of the line to out, or gives the problem and
    // appends nothing. insideIfOrSelect
    // allows ELSE; keepLineNumbers goes to the nested script of a one-line IF.
    CompileResult<void> PrecompileLine(QByteArrayView line, const ScriptLocation& location, bool insideIfOrSelect,
                                       bool keepLineNumbers, StatementList& out);

private:
    CompileResult<void> notACommandWord(QByteArrayView line, QByteArrayView word, QByteArrayView arguments,
                                        const ScriptLocation& location, bool insideIfOrSelect, bool keepLineNumbers,
                                        StatementList& out);
    CompileResult<void> commandWord(int32_t command, QByteArrayView line, QByteArrayView word, QByteArrayView arguments,
                                    const ScriptLocation& location, StatementList& out);

    AssignmentCompiler m_assignments;
    BlockHeadCompiler m_blockHeads;
    CommandCompiler m_commands;
};
