#pragma once

#include <QByteArray>
#include <cstdint>

class CompileErrorList;
class CompileErrorRows;
class ScriptLocation;

// Where every compile error goes: collected for the list at the end of the
// compile, or shown at once at its script.
class CompileErrorReport
{
public:
    CompileErrorReport(CompileErrorList& errors, CompileErrorRows& rows);

    // collect: adds the error to the list and shows nothing. Otherwise closes
    // the progress window and opens the script at the line with the message.
    void CompileError(const ScriptLocation& location, int32_t line, const QByteArray& explanation, bool collect,
                      const QByteArray& sourceLine);
    // The collected errors at the end of a compile, after the progress window
    // has closed: none closes the Compile Errors window; one is shown at its
    // script; several fill the Compile Errors window. False when there was none.
    bool ReportCollectedErrors();

    // Shows an error at its script at once (also a double-clicked row).
    static void ShowAtScript(const ScriptLocation& location, int32_t line, const QByteArray& explanation);

private:
    CompileErrorList& m_errors;
    CompileErrorRows& m_rows;
};
