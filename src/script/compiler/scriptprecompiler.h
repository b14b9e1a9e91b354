#pragma once

#include "script/compiler/codeblocks.h"
#include "script/compiler/openblocks.h"
#include "script/text/scriptlineerror.h"
#include "script/compiler/statementcompiler.h"
#include "script/compiler/statementlist.h"
#include "script/compiler/statementrecords.h"
#include "script/compiler/usermethods.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <cstdint>

class CompileErrorReport;
class CompileProgress;
class CompiledTables;
class ExpressionCompiler;
class ScriptLocation;

// Compiles the text of one script into one compiled script: normalises it,
// compiles it line by line, checks its block structure, builds its blocks
// and interns the result. Errors go to the error report at their lines.
class ScriptPrecompiler
{
public:
    // A string literal's length is stored in 16 bits.
    static constexpr qsizetype MaxLiteralBytes = 65535;

    // The methods are read as they are now; make one for each compile.
    // The progress, when given, yields between lines.
    ScriptPrecompiler(CompiledTables& tables, ExpressionCompiler& expressions, const UserMethods::List& methods,
                      CompileErrorReport& report, CompileProgress* progress = nullptr);

    // The index of the compiled script; 0 for a text without statements;
    // -1 after an error that stopped the script (already reported). With
    // errors collected, a script whose lines had errors is still built from
    // the lines that compiled.
    int64_t PrecompileScript(QByteArrayView text, const ScriptLocation& location, bool keepLineNumbers);

private:
    // Reports at a line (from 1) of the script, quoting its source line when
    // quoted is set; true when errors are being collected.
    bool reportError(int32_t line, const QByteArray& message, bool quoted = true);
    // Line n (from 1) of the script's text; empty past the last.
    QByteArrayView sourceLine(int32_t n);
    // The first literal that this line added and that is too long to store.
    bool literalTooLong(size_t literalsBefore) const;

    CompiledTables& m_tables;
    CompileErrorReport& m_report;
    CompileProgress* m_progress;
    StatementRecords m_records;
    StatementCompiler m_statementCompiler;
    CodeBlocks m_codeBlocks;

    // Working state of one script, kept to reuse its storage.
    const ScriptLocation* m_location = nullptr;
    QByteArrayView m_text;
    int32_t m_cursorLine = 1; // the line that starts at m_cursorStart
    qsizetype m_cursorStart = 0;
    QList<ScriptLineError> m_lineErrors;
    OpenBlocks m_blocks;
    StatementList m_statements;
    StatementList m_built;
};
