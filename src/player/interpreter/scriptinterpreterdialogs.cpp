// The interpreter's alerts and prompts.
#include "player/interpreter/scriptinterpreter.h"

#include "framework/dialogs/dialogtools.h"
#include "framework/core/numbers.h"
#include "framework/dialogs/showntext.h"
#include "player/interpreter/functionarguments.h"
#include "player/stdlib/textfunctions.h"
#include "script/words/commandnumber.h"

#include <QStringList>

// One argument gives a plain alert, two give one with an explanation. DialogWaitGoesOn is asked
// both before the dialog opens and after it closes, and a no at either point makes the script
// leave.
ScriptInterpreter::Next ScriptInterpreter::doAlert(const Statement& s)
{
    const bool caution = s.command == Command::CautionAlert;
    // The alert shows the head of a long text.
    const QString message = ShownText::head(NewProcessString(s.arg(0)), ShownText::Message);
    if (!Running())
        return Next::Leave;
    if (s.count < 2) {
        if (!DialogWaitGoesOn())
            return Next::Leave;
        if (caution)
            DialogTools::Caution(message, false);
        else
            DialogTools::Note(message, false);
        return DialogWaitGoesOn() ? Next::Go : Next::Leave;
    }
    // The explanation is evaluated before the dialog opens, so no alert appears if that evaluation
    // ends the script.
    const QString explanation = ShownText::head(NewProcessString(s.arg(1)), ShownText::Message);
    if (!DialogWaitGoesOn())
        return Next::Leave;
    if (caution)
        DialogTools::CautionVerbose(message, explanation, false);
    else
        DialogTools::NoteVerbose(message, explanation, false);
    return DialogWaitGoesOn() ? Next::Go : Next::Leave;
}

// Shared by promptNumber and promptText. It returns nothing when the script ended or the prompt
// was cancelled, which keeps a confirmed empty answer distinct from no answer.
std::optional<QByteArray> ScriptInterpreter::promptAnswer(FunctionArguments& args)
{
    const QString message = ShownText::head(args.text(0), ShownText::Message);
    if (!Running())
        return std::nullopt;
    int32_t maximumLength = 0;
    if (args.count() > 1) {
        maximumLength = Numbers::toInt32(args.number(1));
        if (!Running())
            return std::nullopt;
    }
    if (!DialogWaitGoesOn())
        return std::nullopt;
    QString answer;
    const bool confirmed = DialogTools::Prompt(message, QString(), maximumLength, answer, false, nullptr);
    // Recorded before the checks below, so the state reflects how the dialog closed even when the
    // script does not go on.
    m_state.PromptCancelled = confirmed ? 0 : 1;
    if (!DialogWaitGoesOn() || !confirmed)
        return std::nullopt;
    return answer.toUtf8();
}

// A cancelled prompt yields 0, the same as a typed 0; PromptCancelled is what tells them apart.
double ScriptInterpreter::promptNumber(FunctionArguments& args)
{
    const std::optional<QByteArray> answer = promptAnswer(args);
    return answer ? TextFunctions::Val(*answer) : 0;
}

// Cancelling and confirming an empty field both yield an empty text, so here too PromptCancelled
// carries the difference.
QByteArray ScriptInterpreter::promptText(FunctionArguments& args)
{
    return promptAnswer(args).value_or(QByteArray());
}

// Returns the number the dialog put into choice, or 0 when it was cancelled or the script ended.
// The second argument is taken as an operand naming the string array and is not evaluated as a
// value.
double ScriptInterpreter::promptChoices(FunctionArguments& args)
{
    const QString message = ShownText::head(args.text(0), ShownText::Message);
    if (!Running())
        return 0;
    const uint32_t array = args.operand(1);
    // Stays 0 when the third argument is left out. A given value must name an element: with four
    // entries 1 to 4 pass, while 0 and 5 are refused.
    int32_t initial = 0;
    if (args.count() > 2) {
        initial = Numbers::toInt32(args.number(2));
        if (!Running())
            return 0;
        // The array as it stands after the evaluation.
        if (initial < 1 || size_t(initial) > stringArray(array).size()) {
            ShowError(QStringLiteral("Array out of bounds."));
            return 0;
        }
    }
    QStringList choices;
    // Each entry is shortened for display alone; the array keeps its full texts.
    for (const QByteArray& entry : stringArray(array))
        choices << ShownText::head(entry, ShownText::Choice);
    if (!DialogWaitGoesOn())
        return 0;
    int choice = 0;
    const bool confirmed = DialogTools::Prompt(message, QStringLiteral("Question"), choices, choice, initial, nullptr);
    m_state.PromptCancelled = confirmed ? 0 : 1;
    return DialogWaitGoesOn() && confirmed ? choice : 0;
}
