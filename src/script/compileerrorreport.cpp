/*
 * Takes compile errors either to a list for later or straight to their script, and at the end of a
 * compile picks the display by how many were collected. It holds the list and the rows by
 * reference, so both have to outlive it, and it does not empty the list.
 */
#include "script/compileerrorreport.h"

#include "script/compileerrorlist.h"
#include "script/compileerrorrows.h"
#include "script/compileerrorviews.h"
#include "script/compileprogress.h"

CompileErrorReport::CompileErrorReport(CompileErrorList& errors, CompileErrorRows& rows)
    : m_errors(errors)
    , m_rows(rows)
{
}

void CompileErrorReport::CompileError(const ScriptLocation& location, int32_t line, const QByteArray& explanation,
                                      bool collect, const QByteArray& sourceLine)
{
    if (collect)
        m_errors.add({location, line, explanation, sourceLine});
    else
        ShowAtScript(location, line, explanation);
}

bool CompileErrorReport::ReportCollectedErrors()
{
    CompileErrorViews& views = CompileErrorViews::current();
    if (m_errors.empty()) {
        if (views.CmpErrsOpen())
            views.CloseCompileErrors();
        return false;
    }
    if (m_errors.size() == 1) {
        const CompileErrorList::Entry& only = m_errors[0];
        // Passing false for collect shows the entry instead of adding it to the list a second
        // time.
        CompileError(only.location, only.line, only.explanation, false, {});
        return true;
    }
    // The rows need the errors before the views read them.
    m_rows.setErrors(m_errors);
    views.ShowCompileErrors(m_rows);
    return true;
}

void CompileErrorReport::ShowAtScript(const ScriptLocation& location, int32_t line, const QByteArray& explanation)
{
    CompileProgress::current().Close();
    CompileErrorViews::current().ShowBadScript(location, line, explanation);
}
