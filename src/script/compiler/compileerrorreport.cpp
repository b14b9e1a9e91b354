/*
 * Sorts errors by the flag passed with each call, not by m_collect: into the caller's list, which
 * must outlive the report, or into the stop error.
 */
#include "script/compiler/compileerrorreport.h"

CompileErrorReport::CompileErrorReport(CompileErrorList& errors, bool collect)
    : m_errors(errors)
    , m_collect(collect)
{
}

void CompileErrorReport::CompileError(const ScriptLocation& location, int32_t line, const QByteArray& explanation,
                                      bool collect, const QByteArray& sourceLine)
{
    if (collect)
        m_errors.add({location, line, explanation, sourceLine});
    else if (!m_stop)
        m_stop = CompileErrorList::Entry{location, line, explanation, {}};
}
