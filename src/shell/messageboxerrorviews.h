#pragma once

#include "script/compiler/compileerrorviews.h"

// Shows compile errors in the plain message box while no script editors are
// installed: one error as its location over its issue, several such texts
// in one box. No Compile Errors window is ever open.
class MessageBoxErrorViews : public CompileErrorViews
{
public:
    void ShowBadScript(const ScriptLocation& location, int32_t line, const QByteArray& message) override;
    bool CmpErrsOpen() const override;
    void ShowCompileErrors(const CompileErrorRows& rows) override;
    void CloseCompileErrors() override;
};
