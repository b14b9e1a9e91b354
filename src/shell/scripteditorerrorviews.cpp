#include "shell/scripteditorerrorviews.h"

#include "framework/window.h"
#include "script/scriptlocation.h"
#include "scripteditor/compileerrors.h"
#include "scripteditor/globalscripteditor.h"

void ScriptEditorErrorViews::ShowBadScript(const ScriptLocation& location, int32_t line, const QByteArray& message)
{
    switch (location.kind()) {
    case ScriptLocation::Kind::GlobalEvent:
    case ScriptLocation::Kind::Method:
    case ScriptLocation::Kind::MethodName:
    case ScriptLocation::Kind::MethodParameters:
    case ScriptLocation::Kind::GameMenuItem:
        GlobalScriptEditor::instance()->ShowBadScript(location, line, QString::fromUtf8(message));
        break;
    case ScriptLocation::Kind::CardEvent:
    case ScriptLocation::Kind::CardButton:
    case ScriptLocation::Kind::CardClickArea:
        break;
    }
}

bool ScriptEditorErrorViews::CmpErrsOpen() const
{
    return CompileErrors::CmpErrsOpen;
}

void ScriptEditorErrorViews::ShowCompileErrors(const CompileErrorRows& rows)
{
    CompileErrors::ShowErrors(rows);
}

void ScriptEditorErrorViews::CloseCompileErrors()
{
    if (CompileErrors* window = Window::existing<CompileErrors>())
        window->close();
}
