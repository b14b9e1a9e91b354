#pragma once

#include <QByteArray>
#include <cstdint>

class CompileErrorRows;
class ScriptLocation;

// The windows that show compile errors to the author: the script editor
// that opens a script at a line with the message under it, and the Compile
// Errors window that lists several errors. A seam: the compiler sits below
// the script editors, which install their implementation at start-up; until
// then whoever shows a compile's errors uses its own stand-in.
class CompileErrorViews
{
public:
    virtual ~CompileErrorViews();

    // Opens the script at the line (from 1) with the message under it; a
    // line of 0 or less shows the message alone.
    virtual void ShowBadScript(const ScriptLocation& location, int32_t line, const QByteArray& message) = 0;
    // Whether the Compile Errors window is open.
    virtual bool CmpErrsOpen() const = 0;
    // Shows the Compile Errors window listing the rows.
    virtual void ShowCompileErrors(const CompileErrorRows& rows) = 0;
    virtual void CloseCompileErrors() = 0;

    // The installed views (not owned), or nullptr.
    static CompileErrorViews* installed();
    static void install(CompileErrorViews* views);
};
