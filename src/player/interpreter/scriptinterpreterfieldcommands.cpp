// The interpreter's PRINT and the game text field and card button statements.
#include "player/interpreter/scriptinterpreter.h"

#include "framework/core/numbers.h"
#include "framework/core/runtimeexception.h"
#include "gl/vxglgraphics.h"
#include "player/interpreter/gamehost.h"
#include "player/interpreter/gamescreen.h"
#include "script/words/commandnumber.h"

namespace {

// The line end that PRINT appends; the field shows CR as a new line.
const QString LineEnd = QStringLiteral("\r");

} // namespace

// The field is moved to its end first, so output is appended wherever the insertion point stood.
// Without arguments just the line end is inserted, which gives an empty line.
ScriptInterpreter::Next ScriptInterpreter::doPrint(const Statement& s)
{
    m_screen.FieldMoveToEnd();
    if (s.count == 0) {
        m_screen.FieldInsert(LineEnd);
        return Next::Go;
    }
    const QByteArray text = NewProcessString(s.arg(0));
    if (!Running())
        return Next::Leave;
    // A second argument (the compiled form of "PRINT text;") leaves out the line end.
    m_screen.FieldInsert(s.count > 1 ? QString::fromUtf8(text) : QString::fromUtf8(text) + LineEnd);
    return Next::Go;
}

// Serves both the field colour and the pen colour. All three components are evaluated before
// anything is changed, so a script that ends midway leaves the old colour.
ScriptInterpreter::Next ScriptInterpreter::doFieldColor(const Statement& s, const Call& call)
{
    int32_t rgb[3];
    for (uint32_t i = 0; i < 3; ++i) {
        rgb[i] = Numbers::toInt32(NewMath(s.arg(i)));
        if (!Running())
            return Next::Leave;
    }
    // Components keep their low byte, as the system's RGB colour does.
    const QColor colour(qRgb(rgb[0], rgb[1], rgb[2]));
    if (s.command == Command::SetPenColor) {
        // The pen belongs to the graphics that the call carries, not to the field, so a call
        // without graphics cannot set it and raises an exception.
        if (!call.graphics)
            throw NilObjectException();
        call.graphics->ForeColor(colour);
        return Next::Go;
    }
    // The colour is set with the field at its end, the place where doPrint inserts its text.
    m_screen.FieldMoveToEnd();
    m_screen.SetFieldColor(colour);
    return Next::Go;
}

// The move to the end comes before the name is evaluated, so it happens even if the evaluation
// ends the script; the font is then left alone.
ScriptInterpreter::Next ScriptInterpreter::doFieldFont(const Statement& s)
{
    m_screen.FieldMoveToEnd();
    const QByteArray font = NewProcessString(s.arg(0));
    if (!Running())
        return Next::Leave;
    m_screen.SetFieldFont(QString::fromUtf8(font));
    return Next::Go;
}

// One number serves as the size or as a switch, depending on the command. For the styles exactly 1
// turns them on; 0, 2 and -1 all turn them off.
ScriptInterpreter::Next ScriptInterpreter::doFieldNumber(const Statement& s)
{
    m_screen.FieldMoveToEnd();
    const int32_t n = Numbers::toInt32(NewMath(s.arg(0)));
    if (!Running())
        return Next::Leave;
    using Style = GameScreen::FieldStyle;
    switch (s.command) {
    case Command::SetFieldSize: m_screen.SetFieldSize(float(n)); break;
    case Command::SetFieldBold: m_screen.SetFieldStyle(Style::Bold, n == 1); break;
    case Command::SetFieldCondense: m_screen.SetFieldStyle(Style::Condense, n == 1); break;
    case Command::SetFieldItalic: m_screen.SetFieldStyle(Style::Italic, n == 1); break;
    // Underline is the default branch, so another command sent to this method needs its own case
    // or it will change the underlining.
    default: m_screen.SetFieldStyle(Style::Underline, n == 1); break;
    }
    return Next::Go;
}

// The button number is evaluated and checked before the command is looked at, so with a bad number
// the second argument is not evaluated.
ScriptInterpreter::Next ScriptInterpreter::doButtonCommand(const Statement& s)
{
    const int32_t n = Numbers::toInt32(NewMath(s.arg(0)));
    if (!Running())
        return Next::Leave;
    // Buttons count from 1 to the number on the card: with three buttons, 0 and 4 are refused. On
    // a card with no buttons each number is.
    if (n < 1 || n > m_screen.CardButtonCount()) {
        ShowError(QStringLiteral("Invalid button number: ") + QString::number(n));
        return Next::Leave;
    }
    // Handled before the second argument is read, since pushing needs just the button number.
    if (s.command == Command::PushButton) {
        m_screen.PushButton(n);
        return Next::Go;
    }
    if (s.command == Command::SetButtonCaption) {
        const QByteArray caption = NewProcessString(s.arg(1));
        if (!Running())
            return Next::Leave;
        m_screen.SetButtonCaption(n, QString::fromUtf8(caption));
        return Next::Go;
    }
    // As with the field styles, exactly 1 means on and other numbers mean off. The flag is changed
    // after the evaluation has finished with the script still running.
    const bool on = Numbers::toInt32(NewMath(s.arg(1))) == 1;
    if (!Running())
        return Next::Leave;
    using Flag = GameScreen::ButtonFlag;
    switch (s.command) {
    case Command::SetButtonVisible: m_screen.SetButtonFlag(n, Flag::Visible, on); break;
    case Command::SetButtonEnabled: m_screen.SetButtonFlag(n, Flag::Enabled, on); break;
    case Command::SetButtonBold: m_screen.SetButtonFlag(n, Flag::Bold, on); break;
    case Command::SetButtonItalic: m_screen.SetButtonFlag(n, Flag::Italic, on); break;
    // Underline is again the default, so a new flag command must be given its own case above.
    default: m_screen.SetButtonFlag(n, Flag::Underline, on); break;
    }
    return Next::Go;
}
