#include "shell/scripteditorerrorviews.h"

#include "editor/card/mainwin.h"
#include "framework/dialogtools.h"
#include "framework/window.h"
#include "script/scriptlocation.h"
#include "scripteditor/compileerrors.h"
#include "scripteditor/globalscripteditor.h"
#include "scripteditor/scripteditor.h"
#include "shell/app.h"
#include "shell/editorwindows.h"

void ScriptEditorErrorViews::ShowBadScript(const ScriptLocation& location, int32_t line, const QByteArray& message)
{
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
        showCardScript(location, line, QString::fromUtf8(message));
        break;
    }
}

namespace {
// The same script on another card.
ScriptLocation onCard(const ScriptLocation& location, int32_t card)
{
    switch (location.kind()) {
    case ScriptLocation::Kind::CardButton: return ScriptLocation::CardButton(card, location.object());
    case ScriptLocation::Kind::CardClickArea: return ScriptLocation::CardClickArea(card, location.object());
    default: return ScriptLocation::CardEvent(card, location.event());
    }
}
}

// The card is shown and its card, button or click area selected and loaded
// into the inspector; then its script window opens on the script's row.
void ScriptEditorErrorViews::showCardScript(const ScriptLocation& location, int32_t line, const QString& message)
{
    MainWin* editor = app_.commands().window();
    if (!editor)
        return;
    // An invalid card is reported by the card editor window itself, and the
    // script is then looked for on the card shown.
    editor->GoToCard(location.card());
    const QVCardPtr card = editor->CurrentCard();
    const ScriptLocation shown = onCard(location, editor->cardNumber());
    if (location.kind() == ScriptLocation::Kind::CardButton)
        editor->EditButton(location.object());
    else if (location.kind() == ScriptLocation::Kind::CardEvent)
        editor->CurrentCardSetup();
    else if (card && location.object() >= 1 && location.object() <= card->ClickAreaCount())
        editor->EditClickArea(card->ClickAreas[location.object()]);
    ScriptEditor* window = app_.windows().ShowBadCardScript(shown, line, message);
    if (window && line >= 1)
        return;
    // No line, or an object the card no longer has: the message alone.
    if (window && location.kind() == ScriptLocation::Kind::CardEvent)
        window->repaint();
    DialogTools::MsgBox(message);
}

bool ScriptEditorErrorViews::CmpErrsOpen() const
{
    return CompileErrors::CmpErrsOpen;
}

void ScriptEditorErrorViews::ShowCompileErrors(const CompileErrorRows& rows)
{
    CompileErrors::ShowErrors(compileErrors_, rows, *this);
}

void ScriptEditorErrorViews::CloseCompileErrors()
{
    if (CompileErrors* window = compileErrors_.get())
        window->close();
}
