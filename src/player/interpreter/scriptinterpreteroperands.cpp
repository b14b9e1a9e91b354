// The interpreter's operands: variables, arrays, math expressions, concatenations and method arguments.
#include "player/interpreter/scriptinterpreter.h"

#include "framework/core/numbers.h"
#include "framework/core/runtimeexception.h"
#include "player/interpreter/gamestate.h"
#include "script/tables/compiledtables.h"
#include "script/words/mathsigns.h"
#include "script/tables/scriptvariables.h"

#include <algorithm>
#include <cmath>
#include <new>

// Turns compiled operands into numbers and texts. Two evaluators choose by the operand's kind and
// may call back into user methods, whose arguments are operands again. Indexes into the variable
// and array tables are checked and a bad one throws, while a wrong array position in a script is
// shown as an error and gives 0 or empty text. Since evaluating a position may run a script, the
// array is looked up afterwards. The variable and array lookups return references to the live
// values, so changes made through them last.
QByteArray& ScriptInterpreter::stringVariable(uint32_t index)
{
    std::vector<QByteArray>& values = m_state.Variables.StringVariables;
    if (index >= values.size())
        throw OutOfBoundsException(QStringLiteral("String variable %1").arg(index));
    return values[index];
}

// Throws and so never returns; code after a call of it can rely on the limit having been kept.
void ScriptInterpreter::valuesExhausted()
{
    throw OutOfMemoryException();
}

// Puts the interpreter's own limit and a failed allocation of the standard library in one class.
// Casting pointers gives null for other exceptions instead of throwing.
bool ScriptInterpreter::outOfMemory(const std::exception& error)
{
    return dynamic_cast<const OutOfMemoryException*>(&error) || dynamic_cast<const std::bad_alloc*>(&error);
}

// The reference is to the live array: a script that resizes it changes what the caller sees, and
// iterators or element references taken before may no longer hold.
std::vector<double>& ScriptInterpreter::numberArray(uint32_t index)
{
    std::vector<QVNumArray>& arrays = m_state.Variables.NumberArrays;
    if (index >= arrays.size())
        throw OutOfBoundsException(QStringLiteral("Number array %1").arg(index));
    return arrays[index].thearray;
}

std::vector<QByteArray>& ScriptInterpreter::stringArray(uint32_t index)
{
    std::vector<QVStrArray>& arrays = m_state.Variables.StringArrays;
    if (index >= arrays.size())
        throw OutOfBoundsException(QStringLiteral("String array %1").arg(index));
    return arrays[index].thearray;
}

// Needs an operand whose pair number is not 0; decodePairFunctions gives these numbers starting
// from 1.
double ScriptInterpreter::pairFunction(const Operand& o)
{
    const Pair& pair = m_pairs[o.pair - 1];
    const double a = NewMath(pair.first);
    // The second operand is a literal already built into the modulus, so it is not evaluated
    // again.
    if (pair.operation == PairOperation::ModLiteral)
        return pair.modulus.of(Numbers::toInt32(a));
    const double b = NewMath(pair.second);
    switch (pair.operation) {
    case PairOperation::Mod: return MathFunctions::Mod(Numbers::toInt32(a), Numbers::toInt32(b));
    case PairOperation::Pow: return std::pow(a, b);
    case PairOperation::Max: return std::max(a, b);
    // ModLiteral has returned above and three operations have cases, so this is Min.
    default: return std::min(a, b);
    }
}

// The operand index serves only the message for an invalid operand. A kind that yields text is a
// type mismatch, not converted; conversion between the two happens for method results, in
// RunNumber and RunString.
double ScriptInterpreter::numberValue(const Operand& o, uint32_t operand)
{
    using K = CompiledTables::Kind;
    switch (o.kind) {
    case K::NumberLiteral: return m_tables.NumberLiterals()[o.value];
    case K::NumberVariable: return numberVariable(o.value);
    case K::NumberFunction: return NumFnNoParams(o.value);
    case K::NumberFunctionCall: return o.pair ? pairFunction(o) : NumFnWithParams(o.value, o.pointer);
    case K::NumberArrayElement: return numberElement(o.value, o.pointer);
    case K::NumberMethodCall: {
        // Declared here because the returned span may point at it, so it must outlive the call
        // that uses the span.
        uint32_t single = 0;
        const std::span<const uint32_t> arguments = methodArguments(o.pointer, single);
        return RunNumber(o.value, arguments);
    }
    case K::MathExpression: return mathExpression(o.value);
    case K::NumberMethod: return RunNumber(o.value, {});
    case InvalidOperand: throw OutOfBoundsException(QStringLiteral("Operand %1").arg(operand));
    default: throw TypeMismatchException();
    }
}

// The text counterpart of numberValue. It returns by value, so the caller's text stays as it was
// if a script changes the variable later; QByteArray shares its data until then, which keeps this
// cheap.
QByteArray ScriptInterpreter::processString(uint32_t operand)
{
    using K = CompiledTables::Kind;
    const Operand& o = operandAt(operand);
    switch (o.kind) {
    case K::StringLiteral: return m_tables.StringLiterals()[o.value];
    case K::StringVariable: return stringVariable(o.value);
    case K::Concatenation: return concatenation(o.value);
    case K::StringFunction: return StrFnNoParams(o.value);
    case K::StringFunctionCall: return StrFnWithParams(o.value, o.pointer);
    case K::StringMethodCall: {
        uint32_t single = 0;
        const std::span<const uint32_t> arguments = methodArguments(o.pointer, single);
        return RunString(o.value, arguments);
    }
    case K::StringMethod: return RunString(o.value, {});
    case K::StringArrayElement: return stringElement(o.value, o.pointer);
    case InvalidOperand: throw OutOfBoundsException(QStringLiteral("Operand %1").arg(operand));
    default: throw TypeMismatchException();
    }
}

namespace {

// One step of a math expression: the accumulated value and the next operand.
[[gnu::always_inline]] inline double apply(uint8_t sign, double accumulator, double operand)
{
    switch (sign) {
    case MathSigns::Add: return accumulator + operand;
    case MathSigns::Subtract: return accumulator - operand;
    case MathSigns::Multiply: return accumulator * operand;
    case MathSigns::Divide: return accumulator / operand;
    // Both sides become 32-bit integers and are divided in 64 bits, so the smallest integer
    // divided by -1 gives 2147483648 instead of overflowing. The quotient drops its fraction: -7
    // by 2 gives -3. A zero divisor gives 0, while the plain Divide gives infinity or NaN.
    case MathSigns::IntegerDivide: {
        const int64_t divisor = Numbers::toInt32(operand);
        return divisor == 0 ? 0.0 : double(int64_t(Numbers::toInt32(accumulator)) / divisor);
    }
    // An unknown sign leaves the accumulated value as it is and ignores the operand.
    default: return accumulator;
    }
}

} // namespace

// Works strictly from left to right with no precedence: the terms 2, + 3, * 4 give 2, then 5, then
// 20. A part to be worked out first has to be an operand of its own. The first term's sign is not
// used.
double ScriptInterpreter::mathExpression(uint32_t index)
{
    // The terms do not change during a run, so they stay valid while their
    // operands run user methods.
    const TermSpan span = m_expressions[index];
    const Term* term = m_terms.data() + span.begin;
    // Leaves are variables and literals, which can't end the run, so this common form needs
    // neither the loop nor a check.
    if (span.twoLeaves)
        return apply(term[1].sign, leafValue(term[0]), leafValue(term[1]));
    if (span.count == 0)
        throw OutOfBoundsException(QStringLiteral("Math expression %1").arg(index));
    const Term* const end = term + span.count;
    double accumulator = termValue(*term);
    if (!isLeaf(*term) && !Running())
        return 0;
    while (++term != end) {
        // Variables and literals cannot end the run: only other operands are followed by a check.
        double operand;
        if (isLeaf(*term))
            operand = leafValue(*term);
        else if (operand = termValue(*term); !Running())
            return 0;
        accumulator = apply(term->sign, accumulator, operand);
    }
    return accumulator;
}

QByteArray ScriptInterpreter::concatenation(uint32_t index)
{
    QByteArray joined;
    for (const uint32_t part : m_tables.ParameterListAt(index)) {
        const QByteArray text = NewProcessString(part);
        // Room is asked for before the text grows, for the length it is about to have, added up in
        // 64 bits.
        needTextRoom(qint64(joined.size()) + text.size());
        joined += text;
        // An ended run throws away what was joined so far; the caller gets empty text, not a part
        // of it.
        if (!Running())
            return {};
        statementTick();
    }
    return joined;
}

double ScriptInterpreter::numberElement(uint32_t array, uint32_t position)
{
    // The position may run user code that changes the array: look at it after.
    const double at = NewMath(position);
    if (!Running())
        return 0;
    const std::vector<double>& entries = numberArray(array);
    // Scripts count positions from 1. Position 3 reads entry 2, and position 0 becomes -1 and is
    // out of bounds.
    const int32_t entry = Numbers::toInt32(at - 1);
    if (entry < 0 || size_t(entry) >= entries.size()) {
        // The place is recorded before the error is shown.
        m_state.DeathLoc = m_state.ScriptLocation;
        ShowError(QStringLiteral("Array out of bounds."));
        return 0;
    }
    return entries[size_t(entry)];
}

QByteArray ScriptInterpreter::stringElement(uint32_t array, uint32_t position)
{
    const double at = NewMath(position);
    if (!Running())
        return {};
    // Fetched only now, because evaluating the position may have run a script that changed the
    // array.
    const std::vector<QByteArray>& entries = stringArray(array);
    const int32_t entry = Numbers::toInt32(at - 1);
    if (entry < 0 || size_t(entry) >= entries.size()) {
        m_state.DeathLoc = m_state.ScriptLocation;
        ShowError(QStringLiteral("Array out of bounds."));
        return {};
    }
    return entries[size_t(entry)];
}

// Lets callers treat one plain argument like a list of one. In that case the span points at the
// caller's variable single, which must live as long as the span is used; for a real list single is
// left alone.
std::span<const uint32_t> ScriptInterpreter::methodArguments(uint32_t pointer, uint32_t& single) const
{
    if (operandAt(pointer).kind == CompiledTables::ParameterList)
        return ParameterList(pointer);
    single = pointer;
    return {&single, 1};
}
