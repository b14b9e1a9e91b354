/*
 * Compiles one script's text into a record and gives its index, or a negative number when it
 * fails. The text is normalised as a whole, then each line that isn't empty is compiled into
 * m_statements and checked against the open blocks; what is left is built into code blocks and
 * stored. Errors pass through reportError, whose result tells whether to go on with the next line.
 * The work buffers are members used again for each script, so PrecompileScript resets them first
 * and can't be entered a second time while it runs.
 */
#include "script/compiler/scriptprecompiler.h"

#include "script/words/commandnumber.h"
#include "script/tables/compiledtables.h"
#include "script/compiler/compileerrorreport.h"
#include "script/compiler/compileprogress.h"
#include "script/text/scriptlocation.h"
#include "script/text/scriptnormaliser.h"
#include "script/text/scripttext.h"

namespace {

// A long script lets the progress window run its events every so many lines.
constexpr int32_t YieldLines = 64;

} // namespace

ScriptPrecompiler::ScriptPrecompiler(CompiledTables& tables, ExpressionCompiler& expressions,
                                     const UserMethods::List& methods, CompileErrorReport& report,
                                     CompileProgress* progress)
    : m_tables(tables)
    , m_report(report)
    , m_progress(progress)
    , m_records(tables)
    , m_statementCompiler(tables, expressions, methods, m_records)
    , m_codeBlocks(m_records)
{
}

QByteArrayView ScriptPrecompiler::sourceLine(int32_t n)
{
    // Errors come mostly in line order: the search goes on from the line
    // found last, and starts over only for an earlier line.
    if (n < m_cursorLine) {
        m_cursorLine = 1;
        m_cursorStart = 0;
    }
    for (; m_cursorLine < n; ++m_cursorLine) {
        const qsizetype end = m_text.indexOf(ScriptText::LineEnd, m_cursorStart);
        // Past the last line the result is empty, and the cursor stays on the last line, where it
        // is still valid.
        if (end < 0)
            return {};
        m_cursorStart = end + 1;
    }
    const qsizetype end = m_text.indexOf(ScriptText::LineEnd, m_cursorStart);
    return m_text.sliced(m_cursorStart, (end < 0 ? m_text.size() : end) - m_cursorStart);
}

bool ScriptPrecompiler::reportError(int32_t line, const QByteArray& message, bool quoted)
{
    // True when the error is collected and the caller may go on; on false the caller must give up
    // the script.
    const bool collect = m_report.Collecting();
    const QByteArray source = quoted && line >= 1 ? sourceLine(line).toByteArray() : QByteArray();
    m_report.CompileError(*m_location, line, message, collect, source);
    return collect;
}

bool ScriptPrecompiler::literalTooLong(size_t literalsBefore) const
{
    const std::vector<QByteArray>& literals = m_tables.StringLiterals();
    // Looks only at the literals added since the caller noted the size, not at the whole table for
    // each line.
    for (size_t i = literalsBefore; i < literals.size(); ++i) {
        if (literals[i].size() > MaxLiteralBytes)
            return true;
    }
    return false;
}

int64_t ScriptPrecompiler::PrecompileScript(QByteArrayView text, const ScriptLocation& location,
                                            bool keepLineNumbers)
{
    // An empty script gets index 0 without a record being made.
    if (text.isEmpty())
        return 0;
    // Points at the caller's object, so it holds only during this call.
    m_location = &location;
    m_text = text;
    m_cursorLine = 1;
    m_cursorStart = 0;
    m_lineErrors.clear();
    const QByteArray normalised = ScriptNormaliser::OptimizeScript(text, true, &m_lineErrors);
    m_blocks.clear();
    m_statements.clear();

    bool afterSelect = false;
    qsizetype nextLineError = 0;
    int32_t lineNumber = 0;
    qsizetype start = 0;
    // The <= lets the text after a final line end count as a last, empty line. With 5 bytes and a
    // line end at offset 2, the lines are 0 to 2 and 3 to 5; start then becomes 6 and the loop
    // ends.
    while (start <= normalised.size()) {
        ++lineNumber;
        if (m_progress && lineNumber % YieldLines == 0)
            m_progress->Yield();
        qsizetype end = ScriptText::indexOf(normalised, ScriptText::LineEnd, start);
        if (end < 0)
            end = normalised.size();
        const QByteArrayView line = QByteArrayView(normalised).sliced(start, end - start);
        start = end + 1;
        // One index walks the normaliser's errors alongside the lines, so they must come in line
        // order. Such a line is reported and not compiled.
        if (nextLineError < m_lineErrors.size() && m_lineErrors[nextLineError].line == lineNumber) {
            if (!reportError(lineNumber, m_lineErrors[nextLineError++].message))
                return -1;
            afterSelect = false;
            continue;
        }
        // Leaves afterSelect as it is, so empty lines may stand between SELECT CASE and its first
        // CASE.
        if (line.isEmpty())
            continue;
        // When the error is collected, the line is still compiled below and can bring errors of
        // its own.
        if (afterSelect && !ScriptText::startsWithIgnoringCase(line, "CASE ")
            && !reportError(lineNumber, "Line after SELECT CASE must be CASE.")) {
            return -1;
        }

        // The size before this line; truncating to it takes the line's statements out again.
        const size_t mark = m_statements.size();
        if (keepLineNumbers)
            m_statements.setLine(uint32_t(lineNumber));
        const size_t literalsBefore = m_tables.StringLiterals().size();
        const CompileResult<void> compiled = m_statementCompiler.PrecompileLine(
            line, location, m_blocks.insideIfOrSelect(), keepLineNumbers, m_statements);
        // The test of compiled comes first, because after a failure the last statement would
        // belong to an earlier line.
        afterSelect = compiled && m_statements.back().command == Command::SelectHead;
        if (!compiled) {
            if (!reportError(lineNumber, compiled.message()))
                return -1;
            // Reached only while collecting. The block counts as open from here, so that its ELSE,
            // CASE and closer aren't reported as strays.
            m_blocks.openFailed(line);
            continue;
        }
        if (literalTooLong(literalsBefore)) {
            m_statements.truncate(mark);
            if (!reportError(lineNumber, "String literal is too long (maximum is 65535 bytes)."))
                return -1;
            continue;
        }
        QByteArray blockError;
        switch (m_blocks.apply(m_statements.back().command, blockError)) {
        case OpenBlocks::Outcome::Kept:
            break;
        case OpenBlocks::Outcome::Dropped:
            // No error here: the failed opener was reported at its own line.
            m_statements.truncate(mark);
            break;
        case OpenBlocks::Outcome::Refused:
            m_statements.truncate(mark);
            if (!reportError(lineNumber, blockError))
                return -1;
            break;
        case OpenBlocks::Outcome::TooMany:
            // Stops the script even while collecting, so the result of reportError isn't needed.
            reportError(lineNumber, blockError);
            return -1;
        }
    }

    for (const QByteArray& message : m_blocks.missingClosers()) {
        if (!reportError(int32_t(text.count(ScriptText::LineEnd) + 1), message))
            return -1;
    }

    CodeBlocks::BlockError blockError;
    if (!m_codeBlocks.CreateCodeBlocks(m_statements, keepLineNumbers, m_built, blockError)) {
        // Ends the script in both modes, and without quoting the source line.
        reportError(int32_t(blockError.line), blockError.message, false);
        return -1;
    }
    const int64_t index = m_records.CreateQVScript(m_built, 0, keepLineNumbers);
    if (index < 0) {
        // Statements count from 0, so the one at index MaxStatements is the first over the limit,
        // and its line is reported.
        reportError(int32_t(m_built[StatementRecords::MaxStatements].line), StatementRecords::TooManyStatementsMessage,
                    false);
    }
    return index;
}
