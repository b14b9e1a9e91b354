#pragma once

#include "script/compileerrorviews.h"

#include <QString>

// The compile error views of the editor: a script in error opens in the
// editor that holds it (the card script editor, through the card editor
// window and the inspector, or the global script editor) at its row, with
// the line marked and the message under it; several errors fill the Compile
// Errors window. Installed at start-up.
class ScriptEditorErrorViews : public CompileErrorViews
{
public:
    void ShowBadScript(const ScriptLocation& location, int32_t line, const QByteArray& message) override;
    bool CmpErrsOpen() const override;
    void ShowCompileErrors(const CompileErrorRows& rows) override;
    void CloseCompileErrors() override;

private:
    static void showCardScript(const ScriptLocation& location, int32_t line, const QString& message);
};
