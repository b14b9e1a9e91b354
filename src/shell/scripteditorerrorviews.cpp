/*
 * Routes compile errors into the editor's windows. The kind of script location picks the editor
 * for a single error, while a list of errors goes to one Compile Errors window kept in a slot.
 */
#include "shell/scripteditorerrorviews.h"

#include "script/text/scriptlocation.h"
#include "scripteditor/compileerrors.h"
#include "scripteditor/globalscripteditor.h"
#include "shell/app.h"
#include "shell/editorwindows.h"

void ScriptEditorErrorViews::ShowBadScript(const ScriptLocation& location, int32_t line, const QByteArray& message)
{
    // There is no default case, so a location kind that isn't listed here shows nothing.
    switch (location.kind()) {
    case ScriptLocation::Kind::GlobalEvent:
    case ScriptLocation::Kind::Method:
    case ScriptLocation::Kind::MethodName:
    case ScriptLocation::Kind::MethodParameters:
    case ScriptLocation::Kind::GameMenuItem: {
        app_.windows().openGlobalScriptEditor().ShowBadScript(location, line, QString::fromUtf8(message));
        break;
    }
    case ScriptLocation::Kind::CardEvent:
    case ScriptLocation::Kind::CardButton:
    case ScriptLocation::Kind::CardClickArea:
        app_.windows().ShowCardScriptError(location, line, QString::fromUtf8(message));
        break;
    }
}

bool ScriptEditorErrorViews::CmpErrsOpen() const
{
    // Read from a static of CompileErrors, not from the slot.
    return CompileErrors::CmpErrsOpen;
}

void ScriptEditorErrorViews::ShowCompileErrors(const CompileErrorRows& rows)
{
    CompileErrors::ShowErrors(compileErrors_, rows, *this);
}

void ScriptEditorErrorViews::CloseCompileErrors()
{
    // An empty slot gives null, which makes closing twice harmless.
    if (CompileErrors* window = compileErrors_.get())
        window->close();
}
