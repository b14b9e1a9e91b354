// The interpreter's RETURN, user method calls, LET of numbers, and the array statements.
#include "player/interpreter/scriptinterpreter.h"

#include "framework/core/numbers.h"
#include "player/interpreter/gamehost.h"
#include "player/interpreter/gamestate.h"
#include "script/words/commandnumber.h"
#include "script/tables/compiledtables.h"
#include "script/tables/scriptvariables.h"

#include <algorithm>

namespace {

constexpr int32_t MaxElements = 1000000;
const QString ArrayOutOfBounds = QStringLiteral("Array out of bounds.");

// The kind of row updateRow gets for an array, 2 for numbers and 3 for strings; a number variable
// passes 0.
int32_t arrayRow(bool strings)
{
    return strings ? 3 : 2;
}

// What an array's slots and texts are charged to the value budget.
qint64 arrayCost(const std::vector<double>& entries)
{
    // Capacity and not size, because spare slots take memory too: 5 numbers in 8 slots cost 64
    // bytes.
    return qint64(entries.capacity() * sizeof(double));
}

qint64 arrayCost(const std::vector<QByteArray>& entries)
{
    qint64 cost = qint64(entries.capacity() * sizeof(QByteArray));
    for (const QByteArray& entry : entries)
        cost += ScriptValueBudget::textCost(entry);
    return cost;
}

// Empties an array and gives it n elements, 0 or empty, and no spare slots.
template <class T>
void refill(std::vector<T>& entries, int32_t n)
{
    // Swapping hands the old storage to the temporary, which frees it at once; resize or clear
    // would keep the capacity.
    std::vector<T>(size_t(n)).swap(entries);
}

} // namespace

// Ends this run of the script. A value goes to call.result; without an argument the result is left
// as it stands.
ScriptInterpreter::Next ScriptInterpreter::doReturn(const Statement& s, Call& call)
{
    // The value first: it may call this very method, whose run must not
    // find its own location already marked to stop.
    if (s.count == 1) {
        const Operand& o = operandAt(s.args[0]);
        if (o.kind < CompiledTables::ParameterList) {
            const double value = number(o, s.args[0]);
            call.result.kind = ScriptResult::Kind::Number;
            call.result.number = value;
            // Clears a text the result may hold from before, so a Number result carries none.
            if (!call.result.text.isNull())
                call.result.text.clear();
        } else {
            call.result = {ScriptResult::Kind::Text, 0, NewProcessString(s.args[0])};
        }
    }
    m_state.DeathLoc = call.location;
    return Next::Leave;
}

ScriptInterpreter::Next ScriptInterpreter::doUserMethod(const Statement& s, Call& call)
{
    // Commands count up from UserMethodBase, so UserMethodBase + 3 runs method 3. The operands are
    // handed over unevaluated.
    Run(uint32_t(s.command) - Command::UserMethodBase, {s.args, s.count}, call.graphics);
    return Next::Go;
}

ScriptInterpreter::Next ScriptInterpreter::doLetNumberVariable(const Statement& s)
{
    const uint32_t index = s.arg(0);
    // The statement loop saw the run going on: a quiet operand leaves it so.
    const Operand& o = operandAt(s.arg(1));
    const double value = number(o, s.args[1]);
    // Evaluating any other operand may have ended the run; then the variable keeps its old value.
    if (o.quiet || Running()) {
        numberVariable(index) = value;
        updateRow(index, 0);
    }
    return Next::Go;
}

// The size is evaluated and checked before anything is charged or replaced, so a refused DIM keeps
// the array's contents. Zero is a valid size.
ScriptInterpreter::Next ScriptInterpreter::doDim(const Statement& s, const Call& call, bool strings)
{
    const uint32_t array = s.arg(0);
    const int32_t n = Numbers::toInt32(NewMath(s.arg(1)));
    if (!Running())
        return Next::Leave;
    if (n > MaxElements) {
        ShowError(call.location, m_state.CurrentLineNumber, QStringLiteral("Too many elements (maximum 1,000,000)."));
        return Next::Leave;
    }
    if (n < 0) {
        ShowError(call.location, m_state.CurrentLineNumber, QStringLiteral("Too few elements (minimum zero)."));
        return Next::Leave;
    }
    if (strings) {
        std::vector<QByteArray>& entries = stringArray(array);
        // Charges only the difference to the old cost, before the memory is taken; it is negative
        // when the array shrinks.
        chargeValues(qint64(n) * qint64(sizeof(QByteArray)) - arrayCost(entries));
        refill(entries, n);
    } else {
        std::vector<double>& entries = numberArray(array);
        // An array with 8 slots taken to 100 elements charges 800 - 64 = 736 bytes.
        chargeValues(qint64(n) * qint64(sizeof(double)) - arrayCost(entries));
        refill(entries, n);
    }
    updateRow(array, arrayRow(strings));
    return Next::Go;
}

// Makes room for one more element, charging for it first. It belongs right before the insert, with
// the cost of the new text, or 0 for numbers.
template <class T>
void ScriptInterpreter::growArray(std::vector<T>& entries, qint64 textBytes)
{
    size_t capacity = entries.capacity();
    // A full array doubles, from 8 slots up: 0 to 8, 8 to 16. With a spare slot the capacity stays
    // and only textBytes is charged.
    if (entries.size() == capacity)
        capacity = std::max<size_t>(8, capacity * 2);
    chargeValues(qint64((capacity - entries.capacity()) * sizeof(T)) + textBytes);
    // With this slot ready the caller's insert does not reallocate, which would add slots that
    // were not charged.
    entries.reserve(capacity);
}

// Positions count from 1, and one past the end appends: with 3 elements, 1 to 4 are valid.
ScriptInterpreter::Next ScriptInterpreter::doInsert(const Statement& s, bool strings)
{
    const uint32_t array = s.arg(0);
    // Looks the array up anew at each call, so the second test sees the size after the value was
    // evaluated.
    const auto count = [&] { return strings ? stringArray(array).size() : numberArray(array).size(); };
    const int32_t p = Numbers::toInt32(NewMath(s.arg(1)));
    if (!Running())
        return Next::Leave;
    if (p < 1 || size_t(p) > count() + 1) {
        ShowError(ArrayOutOfBounds);
        return Next::Leave;
    }
    // The value may run user code that shortens the array: test again after.
    double number = 0;
    QByteArray text;
    if (strings)
        text = NewProcessString(s.arg(2));
    else
        number = NewMath(s.arg(2));
    if (!Running())
        return Next::Leave;
    if (size_t(p) > count() + 1) {
        ShowError(ArrayOutOfBounds);
        return Next::Leave;
    }
    if (strings) {
        std::vector<QByteArray>& entries = stringArray(array);
        // Take the cost before the move below gives the text away.
        growArray(entries, ScriptValueBudget::textCost(text));
        entries.insert(entries.begin() + (p - 1), std::move(text));
    } else {
        std::vector<double>& entries = numberArray(array);
        growArray(entries, 0);
        entries.insert(entries.begin() + (p - 1), number);
    }
    updateRow(array, arrayRow(strings));
    return Next::Go;
}

ScriptInterpreter::Next ScriptInterpreter::doRemove(const Statement& s, bool strings)
{
    const uint32_t array = s.arg(0);
    const int32_t p = Numbers::toInt32(NewMath(s.arg(1)));
    if (!Running())
        return Next::Leave;
    const size_t count = strings ? stringArray(array).size() : numberArray(array).size();
    if (p < 1 || size_t(p) > count) {
        ShowError(ArrayOutOfBounds);
        return Next::Leave;
    }
    if (strings) {
        // The slot stays allocated and charged; its text goes.
        std::vector<QByteArray>& entries = stringArray(array);
        // The text is still needed for its cost, so this comes before the erase.
        chargeValues(-ScriptValueBudget::textCost(entries[size_t(p - 1)]));
        entries.erase(entries.begin() + (p - 1));
    } else {
        // No charge: erase keeps the capacity, and numbers cost only their slots.
        numberArray(array).erase(numberArray(array).begin() + (p - 1));
    }
    updateRow(array, arrayRow(strings));
    return Next::Go;
}

ScriptInterpreter::Next ScriptInterpreter::doAppend(const Statement& s, bool strings)
{
    const uint32_t array = s.arg(0);
    if (strings) {
        QByteArray text = NewProcessString(s.arg(1));
        if (!Running())
            return Next::Leave;
        // Looked up only now, since evaluating the text may have run code that changes the array.
        std::vector<QByteArray>& entries = stringArray(array);
        growArray(entries, ScriptValueBudget::textCost(text));
        entries.push_back(std::move(text));
    } else {
        const double number = NewMath(s.arg(1));
        if (!Running())
            return Next::Leave;
        std::vector<double>& entries = numberArray(array);
        growArray(entries, 0);
        entries.push_back(number);
    }
    updateRow(array, arrayRow(strings));
    return Next::Go;
}

void ScriptInterpreter::doReset()
{
    // By index: what runs during a yield may touch the same tables.
    ScriptVariables& v = m_state.Variables;
    for (size_t i = 0; i < v.NumberVariables.size(); ++i) {
        v.NumberVariables[i] = 0;
        statementTick();
    }
    // Each value gives its bytes back as it goes: what runs during a yield
    // charges its own.
    for (size_t i = 0; i < v.StringVariables.size(); ++i) {
        chargeValues(-ScriptValueBudget::textCost(v.StringVariables[i]));
        v.StringVariables[i].clear();
        statementTick();
    }
    for (size_t i = 0; i < v.NumberArrays.size(); ++i) {
        // The slots are freed too, so growArray starts again at 8.
        chargeValues(-arrayCost(v.NumberArrays[i].thearray));
        refill(v.NumberArrays[i].thearray, 0);
        statementTick();
    }
    for (size_t i = 0; i < v.StringArrays.size(); ++i) {
        chargeValues(-arrayCost(v.StringArrays[i].thearray));
        refill(v.StringArrays[i].thearray, 0);
        statementTick();
    }
    // The rows go together at the end, with no updateRow for each value.
    if (m_state.VarWinOpen)
        m_host.DeleteAllRows();
}
