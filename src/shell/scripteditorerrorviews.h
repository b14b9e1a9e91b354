#pragma once

#include "framework/windows/windowslot.h"
#include "script/compiler/compileerrorviews.h"
#include "scripteditor/compileerrors.h"

#include <QString>

class App;

// The compile error views of the editor: a script in error opens in the
// editor that holds it (the card script editor, through the card editor
// window and the inspector, or the global script editor) at its row, with
// the line marked and the message under it; several errors fill the Compile
// Errors window, which it keeps. The application object owns one and
// installs it at start-up.
class ScriptEditorErrorViews : public CompileErrorViews
{
public:
    // The application whose project, preferences and windows the errors show in.
    explicit ScriptEditorErrorViews(App& app) : app_(app) {}

    void ShowBadScript(const ScriptLocation& location, int32_t line, const QByteArray& message) override;
    bool CmpErrsOpen() const override;
    void ShowCompileErrors(const CompileErrorRows& rows) override;
    void CloseCompileErrors() override;

private:
    App& app_;
    WindowSlot<CompileErrors> compileErrors_;
};
