// The interpreter's assignments to number and string variables and elements.
#include "player/interpreter/scriptinterpreter.h"

#include "framework/core/numbers.h"
#include "framework/core/runtimeexception.h"
#include "framework/dialogs/showntext.h"
#include "player/interpreter/gamehost.h"
#include "player/interpreter/gamescreen.h"
#include "player/interpreter/gamestate.h"
#include "player/stdlib/textfunctions.h"
#include "script/tables/compiledtables.h"
#include "script/tables/scriptvaluebudget.h"

namespace {

// Number functions that may stand on the left of an assignment.
enum AssignableFunction : uint32_t { WindowTop = 5, WindowLeft = 6, CurrentCard = 10, SpriteX = 13, SpriteY = 14 };
// The one string function that may.
constexpr uint32_t WindowTitle = 0;

const QString ArrayOutOfBounds = QStringLiteral("Array out of bounds.");

} // namespace

// The value is worked out before the subscript in the target, and Running() is asked after each
// evaluation because evaluating can end the script; nothing is stored once it has. The kind of the
// target operand then picks the destination: a variable, a window position or card, a sprite
// coordinate, or an array element.
void ScriptInterpreter::NewSetVariable(uint32_t target, uint32_t value)
{
    using K = CompiledTables::Kind;
    const Operand t = operandAt(target);
    const double number = NewMath(value);
    if (!Running())
        return;
    switch (t.kind) {
    case K::NumberVariable:
        numberVariable(t.value) = number;
        // Kind 0 marks the row of a number variable; the string assignment passes 1 for the same
        // index, so the two must not be mixed up.
        updateRow(t.value, 0);
        return;
    case K::NumberFunction:
        if (t.value == WindowTop) {
            // The comparison is made in doubles before the conversion, so assigning the position
            // the window already has leaves the screen untouched.
            if (number != double(m_screen.WindowTop()))
                m_screen.SetWindowTop(Numbers::toInt32(number));
        } else if (t.value == WindowLeft) {
            if (number != double(m_screen.WindowLeft()))
                m_screen.SetWindowLeft(Numbers::toInt32(number));
        } else if (t.value == CurrentCard) {
            // With 10 cards, 0 and 11 are both refused. NaN fails both comparisons, so it ends in
            // the error as well and does not reach the conversion.
            if (number > 0 && number < double(m_host.CardCount()) + 1)
                m_host.ChangeCard(Numbers::toInt32(number));
            else
                ShowError(QStringLiteral("Invalid card: ") + QString::fromUtf8(TextFunctions::Str(number)));
        }
        return;
    case K::NumberFunctionCall: {
        if (t.value != SpriteX && t.value != SpriteY)
            throw TypeMismatchException();
        // The sprite number is itself an expression, evaluated here after the value to be
        // assigned.
        const int32_t n = Numbers::toInt32(NewMath(t.pointer));
        if (!Running())
            return;
        // Sprite numbers index GameSprites directly, from 1 up to and including SpriteLimit,
        // without the shift by one that array elements get.
        if (n < 1 || n > GameState::SpriteLimit) {
            ShowError(QStringLiteral("Invalid sprite number: %1").arg(n));
            return;
        }
        // Held by value: the repaint runs Paint scripts that may kill it.
        const QVSpritePtr sprite = m_state.GameSprites[size_t(n)];
        if (!sprite) {
            ShowError(QStringLiteral("Uninitialized sprite."));
            return;
        }
        // The flag and the coordinate are both set before RefreshCanvas, so the repaint already
        // finds the sprite at its new place.
        sprite->TimeToDraw = true;
        (t.value == SpriteX ? sprite->x : sprite->y) = Numbers::toInt32(number);
        m_screen.RefreshCanvas();
        return;
    }
    case K::NumberArrayElement: {
        const double position = NewMath(t.pointer);
        if (!Running())
            return;
        // The array is looked up after the subscript has been evaluated, so an evaluation that
        // changes the array cannot leave this reference stale.
        std::vector<double>& entries = numberArray(t.value);
        // Scripts count elements from 1. In an array of five, position 1 becomes entry 0 and
        // position 5 entry 4, while positions 0 and 6 give -1 and 5 and are refused.
        const int32_t entry = Numbers::toInt32(position - 1);
        if (entry < 0 || size_t(entry) >= entries.size())
            ShowError(ArrayOutOfBounds);
        else
            entries[size_t(entry)] = number;
        return;
    }
    default: throw TypeMismatchException();
    }
}

// Follows the same order as NewSetVariable, value first and subscript second, but also accounts
// for the size of the stored texts through chargeValues.
void ScriptInterpreter::NewSetStringVariable(uint32_t target, uint32_t value)
{
    using K = CompiledTables::Kind;
    const Operand t = operandAt(target);
    QByteArray text = NewProcessString(value);
    if (!Running())
        return;
    switch (t.kind) {
    case K::StringVariable: {
        QByteArray& variable = stringVariable(t.value);
        // Just the difference is charged: a text costing 300 that replaces one costing 100 adds
        // 200. This has to come before the move, which empties the new text and overwrites the old
        // one, and if the charge throws, the variable keeps its old value.
        chargeValues(ScriptValueBudget::textCost(text) - ScriptValueBudget::textCost(variable));
        variable = std::move(text);
        updateRow(t.value, 1);
        return;
    }
    case K::StringFunction:
        if (t.value != WindowTitle)
            throw TypeMismatchException();
        // The window gets the head of the text, cut to the limit for titles, and not the whole
        // string.
        m_screen.SetWindowTitle(ShownText::head(text, ShownText::Title));
        return;
    case K::StringArrayElement: {
        const double position = NewMath(t.pointer);
        if (!Running())
            return;
        std::vector<QByteArray>& entries = stringArray(t.value);
        const int32_t entry = Numbers::toInt32(position - 1);
        if (entry < 0 || size_t(entry) >= entries.size()) {
            ShowError(ArrayOutOfBounds);
        } else {
            // The reference is taken after all evaluation is done, and the charge again precedes
            // the move, as for a plain variable.
            QByteArray& element = entries[size_t(entry)];
            chargeValues(ScriptValueBudget::textCost(text) - ScriptValueBudget::textCost(element));
            element = std::move(text);
        }
        return;
    }
    default: throw TypeMismatchException();
    }
}

void ScriptInterpreter::showRow(uint32_t index, int32_t kind)
{
    m_host.UpdateRow(int32_t(index), kind);
}
