/*
 * Turns the text of number and string expressions, and of argument lists, into operands that refer
 * to entries in the shared compiled tables. math() and string() cut a text at its signs outside
 * parentheses and compile the parts by recursion, down to literals, names, array elements and
 * calls. A call passes through compileArguments(), which checks the arguments against the
 * signature and hands them back to math() or string(). Parts get their operands before the entry
 * that refers to them is made. The first problem ends the work and travels up as a message.
 */
#include "script/compiler/expressioncompiler.h"

#include "script/compiler/argumentkinds.h"
#include "script/words/commandsignatures.h"
#include "script/words/commandwords.h"
#include "script/text/commasplitter.h"
#include "script/tables/compiledtables.h"
#include "script/compiler/compileresult.h"
#include "script/compiler/straywords.h"
#include "script/words/mathsigns.h"
#include "script/words/numberfunctions.h"
#include "script/text/numerictext.h"
#include "script/text/quotedtext.h"
#include "script/text/scripttext.h"
#include "script/words/signaturecode.h"
#include "script/words/stringfunctions.h"

const char* const ExpressionCompiler::TooDeeplyNestedMessage = "Expression is nested too deeply";

namespace {

constexpr char UnitSeparator = CommaSplitter::UnitSeparator;

QByteArray quoted(QByteArrayView name)
{
    QByteArray text;
    text.reserve(name.size() + 2);
    text.append('"').append(name).append('"');
    return text;
}

QByteArray invalidCount(QByteArrayView name)
{
    return "Invalid number of parameters given for " + quoted(name);
}

// The decimal number at the start of a text; 0 when it starts with none.
uint32_t leadingNumber(QByteArrayView text)
{
    uint32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        // Unsigned arithmetic wraps on overflow: "4294967296" gives 0.
        value = value * 10 + uint32_t(c - '0');
    }
    return value;
}

// Whether the text holds a sign, a parenthesis, a comma or "$": more than a
// plain name.
bool holdsMoreThanAName(QByteArrayView text)
{
    for (const char c : text) {
        if (MathSigns::isSign(c) || c == '(' || c == ',' || c == '$')
            return true;
    }
    return false;
}

// The argument text of a call or subscript: what follows the first "(",
// less the last byte of the term; the term less its last byte when it holds
// no "(".
QByteArrayView argumentsOf(QByteArrayView term, qsizetype parenthesis)
{
    // For "max(a,b)" the parenthesis is at 3: sliced(4) leaves "a,b)" and the chop leaves "a,b".
    // The dropped byte is not looked at, so the term has to end with its closing parenthesis. The
    // test for empty is needed because chop() must not remove more than the view holds.
    QByteArrayView inner = parenthesis < 0 ? term : term.sliced(parenthesis + 1);
    if (!inner.isEmpty())
        inner.chop(1);
    return inner;
}

// A scanner's copy of an expression, on the stack unless it is long.
using Buffer = QVarLengthArray<char, 256>;

QByteArrayView viewOf(const Buffer& buffer)
{
    return QByteArrayView(buffer.data(), buffer.size());
}

// A segment of a scanner's buffer; buffers may move while they grow.
struct Segment {
    qsizetype offset;
    qsizetype length;
    QByteArrayView in(const Buffer& buffer) const { return viewOf(buffer).sliced(offset, length); }
};

using Segments = QVarLengthArray<Segment, 16>;

// N separators give N + 1 pieces, so an empty text still gives one empty piece. The loop runs one
// step past the last byte to close the final piece. The pieces are views into units, whose bytes
// must outlive them.
template <typename Pieces>
void splitUnits(QByteArrayView units, Pieces& pieces)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i <= units.size(); ++i) {
        if (i == units.size() || units[i] == UnitSeparator) {
            pieces.append(units.sliced(start, i - start));
            start = i + 1;
        }
    }
}

// Turns the trimmed view back into an offset by pointer difference, since the buffer may move when
// more is appended. An empty result takes start instead, as its pointer need not lie in the
// buffer.
Segment trimmedSegment(const Buffer& buffer, qsizetype start)
{
    const QByteArrayView unit = ScriptText::trimmed(viewOf(buffer).sliced(start));
    return {unit.isEmpty() ? start : unit.data() - buffer.data(), unit.size()};
}

} // namespace

// Counts one level of recursion for as long as the object lives, so each return path gives its
// level back. math() and string() share the count because they reach each other through arguments;
// without a bound the script text alone would decide how much stack is used. MaxNesting levels
// pass and one more is refused. Copying is deleted because a copy would count down without having
// counted up.
class ExpressionCompiler::Nesting
{
public:
    explicit Nesting(int& depth) : m_depth(depth) { ++m_depth; }
    ~Nesting() { --m_depth; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    bool tooDeep() const { return m_depth > MaxNesting; }

private:
    int& m_depth;
};

ExpressionCompiler::ExpressionCompiler(CompiledTables& tables, const UserMethods::List& methods)
    : m_tables(tables)
    , m_methods(methods)
{
}

QByteArray ExpressionCompiler::NumberToOrdinalString(int32_t n)
{
    const char* ending = n == 1 ? "st" : n == 2 ? "nd" : n == 3 ? "rd" : "th";
    return QByteArray::number(n) + ending;
}

// The meaning of value depends on the kind: a table index, or a function or method number. pointer
// is the operand of the subscript or of the arguments for array elements and calls, and 0 for the
// other kinds.
ExpressionCompiler::Operand ExpressionCompiler::operand(uint8_t kind, uint32_t value, uint32_t pointer)
{
    return m_tables.GetParamType(kind, value, pointer);
}

ExpressionCompiler::Operand ExpressionCompiler::number(double value)
{
    return operand(CompiledTables::NumberLiteral, m_tables.GetNumberLiteral(value), 0);
}

// Number expressions ------------------------------------------------------

ExpressionCompiler::Operand ExpressionCompiler::math(QByteArrayView text)
{
    const Nesting nesting(m_nesting);
    if (nesting.tooDeep())
        return CompileProblem{TooDeeplyNestedMessage};
    const QByteArrayView v = ScriptText::trimmed(text);
    if (v.isEmpty())
        return CompileProblem{"Missing parameter"};
    // Arguments are cut at this byte before they get here, so one that remains means several units
    // where a single expression belongs.
    if (ScriptText::contains(v, UnitSeparator))
        return CompileProblem{"Syntax error"};
    if (NumericText::IsNumeric(v))
        return number(NumericText::Val(v));
    // Folds a negated number into one literal: "0-5" less its first byte is "-5". The scan below
    // writes "0-" for a minus without a left operand, so the second operand of "a*-5" arrives here
    // in that form.
    if (ScriptText::startsWith(v, "0-") && NumericText::IsNumeric(v.sliced(1)))
        return number(NumericText::Val(v.sliced(1)));
    if (ScriptText::equalsIgnoringCase(v, "false"))
        return number(0);
    if (ScriptText::equalsIgnoringCase(v, "true"))
        return number(1);
    // Has to come before plainName(), which would accept a stray word as a variable.
    if (const QByteArrayView word = StrayWords::InExpression(v); !word.isEmpty())
        return CompileProblem{StrayWords::Message(word)};
    if (!holdsMoreThanAName(v))
        return plainName(v);

    // Operand texts and signs at depth 0; blanks at depth 0 are dropped.
    Buffer buffer;
    Segments operands;
    QVarLengthArray<uint8_t, 16> signs;
    qsizetype start = 0;
    BracketDepth brackets;
    bool leadingMinus = false;
    for (char c : v) {
        // Brackets and whatever stands inside them are copied unchanged, signs and blanks
        // included; the recursion on that part deals with them.
        if (brackets.take(c) || brackets.depth() != 0) {
            buffer.append(c);
        } else if (MathSigns::isSign(c)) {
            // A sign with operand text before it joins two operands. Without such text only "-" is
            // allowed, as the sign of the operand that follows.
            if (buffer.size() > start) {
                operands.append({start, buffer.size() - start});
                signs.append(uint8_t(MathSigns::SignToNum(QByteArrayView(&c, 1))));
                start = buffer.size();
            } else if (c == '-') {
                // In "a*-b" the buffer holds "a" and start is 1 when the "-" comes, so "0-" is
                // written and the second operand becomes "0-b". math() compiles it as an
                // expression of its own, which makes this minus bind tighter than the "*" before
                // it.
                buffer.append("0-", 2);
                leadingMinus = true;
            } else {
                return CompileProblem{"Missing operand"};
            }
        } else if (c != ' ') {
            buffer.append(c);
        }
    }
    if (brackets.depth() != 0)
        return CompileProblem{"Mismatched parenthesis"};
    const Segment current{start, buffer.size() - start};

    if (!signs.empty()) {
        // A sign at the end, as in "a+", leaves no operand after it.
        if (current.length == 0)
            return CompileProblem{"Syntax error"};
        operands.append(current);
        if (signs.size() > QVMathExpression::MaxSigns)
            return CompileProblem{"Math expression is too long"};
        QVarLengthArray<uint32_t, 16> vars;
        // There is one operand more than there are signs, in written order: "a+b*c" gives the
        // signs "+" and "*" and the operands of a, b and c. No precedence is applied here. The
        // buffer no longer grows, so the views stay valid during the recursion.
        for (const Segment& segment : operands) {
            Operand part = math(segment.in(buffer));
            if (!part)
                return part;
            vars.append(*part);
        }
        return operand(CompiledTables::MathExpression, m_tables.GetMathExpIndex(signs, vars), 0);
    }
    // For "-x" no joining sign was found and the buffer reads "0-x". A second run finds the 0 in
    // front of the minus and makes an expression of 0 and x; mathTerm() would take "0-x" for a
    // name.
    if (leadingMinus)
        return math(current.in(buffer));
    return mathTerm(current.in(buffer));
}

// Tries a function without parameters, then a user method, and takes what is left as a variable,
// so an unknown name is no error here. A negative function number means no match, while for
// methods 0 does, hence the two forms of test. A user method with parameters is refused because a
// bare name passes none.
ExpressionCompiler::Operand ExpressionCompiler::plainName(QByteArrayView name)
{
    const int32_t function = NumberFunctions::NumFnNoParamsToNum(name);
    if (function >= 0)
        return operand(CompiledTables::NumberFunction, uint32_t(function), 0);
    if (const uint32_t method = m_methods.find(name, QVMethod::ReturnNumber)) {
        if (!m_methods.method(method)->ParamsArr.empty())
            return CompileProblem{invalidCount(name)};
        return operand(CompiledTables::NumberMethod, method, 0);
    }
    return operand(CompiledTables::NumberVariable, m_tables.GetNumberVariable(name), 0);
}

// One term without operators at depth 0: a call, an array element, or a
// parenthesised expression.
ExpressionCompiler::Operand ExpressionCompiler::mathTerm(QByteArrayView term)
{
    const qsizetype parenthesis = ScriptText::indexOf(term, '(');
    const QByteArrayView head = ScriptText::trimmed(parenthesis < 0 ? term : term.first(parenthesis));
    // Nothing before the "(" means a parenthesised expression: "(a+b)" loses its first and last
    // byte and "a+b" goes back to math().
    if (head.isEmpty())
        return math(term.sliced(1, term.size() - 2));
    const QByteArrayView arguments = argumentsOf(term, parenthesis);
    // Arrays are looked up first, so a number array hides a function or user method of the same
    // name.
    const int64_t array = m_tables.FindNumberArray(head);
    if (array < 0)
        return call(head, arguments);
    QByteArray problem = subscriptProblem(arguments);
    if (!problem.isEmpty())
        return CompileProblem{std::move(problem)};
    Operand subscript = math(arguments);
    if (!subscript)
        return subscript;
    return operand(CompiledTables::NumberArrayElement, uint32_t(array), *subscript);
}

// Returns an empty text when the subscript is a single unit. It cuts the text as call() cuts
// arguments, so a separator in the result means a second subscript, as in "grid(1,2)". storage is
// kept beside units because the view may point into it.
QByteArray ExpressionCompiler::subscriptProblem(QByteArrayView subscript)
{
    QByteArray storage;
    const std::optional<QByteArrayView> units = CommaSplitter::UnitsOf(subscript, storage);
    if (!units)
        return CommaSplitter::ControlCharactersMessage;
    if (units->contains(UnitSeparator))
        return "Multi-dimensional arrays not supported";
    return {};
}

// String expressions ------------------------------------------------------

ExpressionCompiler::Operand ExpressionCompiler::string(QByteArrayView text)
{
    const Nesting nesting(m_nesting);
    if (nesting.tooDeep())
        return CompileProblem{TooDeeplyNestedMessage};
    const QByteArrayView r = ScriptText::trimmed(text);
    if (r == "\"\"")
        return literal(r);
    if (const QByteArrayView word = StrayWords::OperatorWordInString(r); !word.isEmpty())
        return CompileProblem{StrayWords::Message(word)};
    const bool hasQuote = ScriptText::contains(r, '"');
    // Without "+" or "(" the text can only be one name or one literal and needs no scan. The test
    // also sees inside quotes, so the literal "a+b" takes the scan and comes out as a single part.
    if (!ScriptText::contains(r, '+') && !ScriptText::contains(r, '(')) {
        if (!hasQuote)
            return singleName(r);
        if (QuotedText::isOneLiteral(r))
            return literal(r);
        // Two literals with only blanks or a word between them.
        if (r.size() >= 2 && r.startsWith('"') && r.endsWith('"'))
            return CompileProblem{"Missing concatenation operator"};
        return CompileProblem{"Syntax error"};
    }

    // Cut into the parts of a concatenation.
    enum class Separation { Open, Ended, Joined };
    Buffer buffer;
    Segments parts;
    qsizetype start = 0;
    BracketDepth brackets;
    Separation state = Separation::Open;
    char previous = 0;
    for (char c : r) {
        if (brackets.quoted() || brackets.depth() > 0) {
            // Inside a literal or a call's parentheses; a literal that closes
            // at depth 0 ends the unit.
            buffer.append(c);
            // After "left$(a$,2)" the closing parenthesis brings the depth to 0 and ends the unit;
            // further text then needs a "+" first.
            if (brackets.take(c) && brackets.depth() == 0 && !brackets.quoted())
                state = Separation::Ended;
        } else if (c == '"') {
            // A quote directly after a closing quote is a doubled one: in "a""b" the literal opens
            // again and the buffer keeps both quotes for literal() to reduce. In "a" "b"+c$ the
            // previous byte is a blank, so the second literal is refused.
            if (state == Separation::Ended && previous != '"')
                return CompileProblem{"Missing concatenation operator"};
            buffer.append(c);
            brackets.take(c);
        } else if (c == '+') {
            // In "a$++b$" the second "+" finds nothing since the first one and is refused; a "+"
            // at the very start is refused the same way.
            const Segment unit = trimmedSegment(buffer, start);
            if (unit.length == 0)
                return CompileProblem{"Unnecessary concatenation operator"};
            parts.append(unit);
            start = buffer.size();
            state = Separation::Joined;
        } else if (c == '(') {
            if (state == Separation::Ended)
                return CompileProblem{"Can't have space betwen function name and parameters"};
            buffer.append(c);
            brackets.take(c);
        } else if (c == ' ') {
            // Blanks outside quotes and parentheses are dropped. In "a$ b$+c$" the blank ends the
            // first unit, so the b is refused. Directly after a "+" the state is Joined and a
            // blank ends nothing.
            if (state == Separation::Open)
                state = Separation::Ended;
        } else {
            if (state == Separation::Ended)
                return CompileProblem{"Missing concatenation operator"};
            buffer.append(c);
        }
        previous = c;
    }
    if (brackets.depth() > 0 || brackets.quoted())
        return CompileProblem{"Syntax error"};
    const Segment last = trimmedSegment(buffer, start);
    // An empty last unit is left out, so a text that ends in "+" yields just the parts before it.
    if (last.length > 0)
        parts.append(last);
    if (parts.empty())
        return CompileProblem{"Syntax error"};
    // Must not go back to string(): the same text would come out as one part again and recurse
    // until the nesting limit.
    if (parts.size() == 1)
        return stringPart(parts.front().in(buffer));

    QVarLengthArray<uint32_t, 16> list;
    for (const Segment& part : parts) {
        // Each part is shorter than the whole, so this recursion ends. It gives every part the
        // full checks of string(), and the operands keep the written order.
        Operand compiled = string(part.in(buffer));
        if (!compiled)
            return compiled;
        list.append(*compiled);
    }
    return operand(CompiledTables::Concatenation, m_tables.GetParamsIndex(list), 0);
}

// The "$" marks a string name, and a blank inside means more than one word. The lookup order is
// that of plainName(), so here too an unmatched name becomes a variable.
ExpressionCompiler::Operand ExpressionCompiler::singleName(QByteArrayView name)
{
    if (!name.endsWith('$') || ScriptText::contains(name, ' '))
        return CompileProblem{"Syntax error"};
    const int32_t function = StringFunctions::StrFnNoParamsToNum(name);
    if (function >= 0)
        return operand(CompiledTables::StringFunction, uint32_t(function), 0);
    if (const uint32_t method = m_methods.find(name, QVMethod::ReturnString)) {
        if (!m_methods.method(method)->ParamsArr.empty())
            return CompileProblem{invalidCount(name)};
        return operand(CompiledTables::StringMethod, method, 0);
    }
    return operand(CompiledTables::StringVariable, m_tables.GetStringVariable(name), 0);
}

// The one part of a string expression that holds "+" or "(": a literal, a
// string array element or a call.
ExpressionCompiler::Operand ExpressionCompiler::stringPart(QByteArrayView part)
{
    // Literals come this way when a "+" or "(" stands between their quotes, since string() handles
    // the simpler ones before its scan.
    if (part.size() >= 2 && part.startsWith('"') && part.endsWith('"'))
        return literal(part);
    const qsizetype parenthesis = ScriptText::indexOf(part, '(');
    const QByteArrayView name = ScriptText::trimmed(parenthesis < 0 ? part : part.first(parenthesis));
    const QByteArrayView arguments = argumentsOf(part, parenthesis);
    const int64_t array = m_tables.FindStringArray(name);
    if (array < 0)
        return call(name, arguments);
    QByteArray problem = subscriptProblem(arguments);
    if (!problem.isEmpty())
        return CompileProblem{std::move(problem)};
    Operand subscript = math(arguments);
    if (!subscript)
        return subscript;
    return operand(CompiledTables::StringArrayElement, uint32_t(array), *subscript);
}

// A literal between its outer quotes; a doubled quote stands for one.
ExpressionCompiler::Operand ExpressionCompiler::literal(QByteArrayView quoted)
{
    // The text must hold both outer quotes, or the length would be negative. For "say ""hi""" the
    // inner text is say ""hi"" and the entry in the table reads say "hi". The text is copied only
    // when it holds a doubled quote.
    const QByteArrayView inner = quoted.sliced(1, quoted.size() - 2);
    if (!ScriptText::contains(inner, "\"\""))
        return operand(CompiledTables::StringLiteral, m_tables.GetStringLiteral(inner), 0);
    QByteArray text = inner.toByteArray();
    text.replace("\"\"", "\"");
    return operand(CompiledTables::StringLiteral, m_tables.GetStringLiteral(text), 0);
}

// Calls with arguments ----------------------------------------------------

ExpressionCompiler::Operand ExpressionCompiler::call(QByteArrayView name, QByteArrayView argumentText)
{
    QByteArray storage;
    const std::optional<QByteArrayView> units = CommaSplitter::UnitsOf(argumentText, storage);
    if (!units)
        return CompileProblem{CommaSplitter::ControlCharactersMessage};

    // The last byte of the name decides between the string and the number lookups. In both, a
    // function hides a user method of the same name. Unlike a bare name, an unmatched one is an
    // error, because a variable takes no parentheses.
    if (name.endsWith('$')) {
        const int32_t function = StringFunctions::StrFnParamsToNum(name);
        if (function >= 0) {
            Operand arguments = argumentOperand(uint32_t(function), *units, StringFunctionTable, name);
            if (!arguments)
                return arguments;
            return operand(CompiledTables::StringFunctionCall, uint32_t(function), *arguments);
        }
        if (const uint32_t method = m_methods.find(name, QVMethod::ReturnString)) {
            Operand arguments = argumentOperand(method, *units, StringMethodTable, name);
            if (!arguments)
                return arguments;
            return operand(CompiledTables::StringMethodCall, method, *arguments);
        }
        return CompileProblem{"Unknown string array or function " + quoted(name)};
    }

    const int32_t function = NumberFunctions::NumFnParamsToNum(name);
    if (function >= 0) {
        Operand arguments = argumentOperand(uint32_t(function), *units, NumberFunctionTable, name);
        if (!arguments)
            return arguments;
        // Counting a string array has its own function number. The arguments were checked under
        // the plain number; only the number stored in the operand changes, when the trimmed
        // argument ends in "$".
        const bool stringArray = function == NumberFunctions::CountArray
                                 && ScriptText::trimmed(argumentText).endsWith('$');
        const uint32_t number = stringArray ? NumberFunctions::CountStringArray : uint32_t(function);
        return operand(CompiledTables::NumberFunctionCall, number, *arguments);
    }
    if (const uint32_t method = m_methods.find(name, QVMethod::ReturnNumber)) {
        Operand arguments = argumentOperand(method, *units, NumberMethodTable, name);
        if (!arguments)
            return arguments;
        return operand(CompiledTables::NumberMethodCall, method, *arguments);
    }
    return CompileProblem{"Unknown number array or function " + quoted(name)};
}

// Argument lists ----------------------------------------------------------

CompileResult<QByteArray> ExpressionCompiler::ArgumentText(int32_t calledNumber, QByteArrayView argumentText,
                                                           int32_t signatureTable, QByteArrayView messageName)
{
    // argumentText must already have UnitSeparator between its arguments: unlike call(), this does
    // not run CommaSplitter.
    Arguments arguments = compileArguments(uint32_t(calledNumber), argumentText, signatureTable, messageName);
    if (!arguments.problem.isEmpty())
        return CompileProblem{std::move(arguments.problem)};
    QByteArray joined;
    for (qsizetype i = 0; i < arguments.texts.size(); ++i) {
        if (i > 0)
            joined.append(UnitSeparator);
        // Operand i belongs to text i, so one index serves both lists. If the first two of three
        // arguments were compiled to 12 and 40, the result is "12", "40" and the third text as
        // written, with separators between them.
        if (i < arguments.compiled.size())
            joined.append(QByteArray::number(arguments.compiled[i]));
        else
            joined.append(arguments.texts[i]);
    }
    return joined;
}

CompileResult<void> ExpressionCompiler::ParamFields(int32_t calledNumber, QByteArrayView argumentText,
                                                    int32_t signatureTable, QByteArrayView messageName,
                                                    std::vector<uint32_t>& fields)
{
    // Cleared before the first possible failure, so a problem leaves no fields of an earlier call
    // behind.
    fields.clear();
    Arguments arguments = compileArguments(uint32_t(calledNumber), argumentText, signatureTable, messageName);
    if (!arguments.problem.isEmpty())
        return CompileProblem{std::move(arguments.problem)};
    // The text form of one empty unchecked argument is empty: no field.
    if (arguments.compiled.empty() && arguments.texts.size() == 1 && arguments.texts[0].isEmpty())
        return {};
    fields.assign(arguments.compiled.begin(), arguments.compiled.end());
    // Arguments that were not compiled give the number they start with: "7 x" gives 7 and "x"
    // gives 0.
    for (qsizetype i = arguments.compiled.size(); i < arguments.texts.size(); ++i)
        fields.push_back(leadingNumber(arguments.texts[i]));
    return {};
}

ExpressionCompiler::Operand ExpressionCompiler::argumentOperand(uint32_t calledNumber, QByteArrayView units,
                                                                int32_t table, QByteArrayView name)
{
    Arguments arguments = compileArguments(calledNumber, units, table, name);
    if (!arguments.problem.isEmpty())
        return CompileProblem{std::move(arguments.problem)};
    // A single argument needs no list: the call refers to its operand directly, while none or
    // several go through a list entry. Arguments left uncompiled are absent from both forms.
    if (arguments.compiled.size() == 1)
        return arguments.compiled.front();
    return operand(CompiledTables::ParameterList, m_tables.GetParamsIndex(arguments.compiled), 0);
}

// Callers must test problem first: after a failure, compiled may still hold the operands of
// earlier arguments. On success compiled covers the leading texts, and the others stay as written.
// The texts are views into units, so the result must not outlive those bytes.
ExpressionCompiler::Arguments ExpressionCompiler::compileArguments(uint32_t calledNumber, QByteArrayView units,
                                                                   int32_t table, QByteArrayView name)
{
    Arguments arguments;
    splitUnits(units, arguments.texts);
    // At least 1: "f()" arrives as an empty text, which splits into one empty piece, so the
    // signature is asked about one argument.
    const auto count = uint32_t(arguments.texts.size());
    for (uint32_t i = 0; i < count; ++i) {
        const QByteArrayView text = arguments.texts[i];
        const uint8_t kind = ArgumentKinds::DetermineTypeOfParam(m_tables, text);
        // The full count goes along with each position, which lets the signature refuse a wrong
        // count as early as the first argument.
        const int32_t expected = signatureCode(table, calledNumber, i, count);
        if (expected == SignatureCode::NoSignature) {
            arguments.problem = "Undefined";
            return arguments;
        }
        // Ends the checking for this argument and those after it; their texts remain uncompiled.
        if (expected == SignatureCode::NotChecked)
            break;
        if (expected == SignatureCode::CountRefused) {
            arguments.problem = invalidCount(name);
            return arguments;
        }
        const bool array = kind == ArgumentKinds::NumberArrayName || kind == ArgumentKinds::StringArrayName;
        // Compares the kind found in the text with the code the signature expects. Pairs not named
        // here pass, such as a number where NumberOrString is expected. The first match decides
        // the wording.
        const char* mismatch = nullptr;
        if (kind == ArgumentKinds::Number && expected == SignatureCode::String)
            mismatch = " expects a string but was given a number";
        else if (kind == ArgumentKinds::String && expected == SignatureCode::Number)
            mismatch = " expects a number but was given a string";
        else if (expected == SignatureCode::ArrayName && !array)
            mismatch = " expects an array";
        else if (expected == SignatureCode::StringArrayName && kind != ArgumentKinds::StringArrayName)
            mismatch = " expects a string array";
        else if (array && expected == SignatureCode::Number)
            mismatch = " expects a number but was given an array";
        else if (array && expected == SignatureCode::String)
            mismatch = " expects a string but was given an array";
        else if (array && expected == SignatureCode::NumberOrString)
            mismatch = " expects a number or a string but was given an array";
        if (mismatch) {
            // Positions count from 0 and the message from 1: i = 1 gives "2nd parameter of".
            arguments.problem = NumberToOrdinalString(int32_t(i + 1)) + " parameter of " + quoted(name) + mismatch;
            return arguments;
        }
        // The kind of the text picks the compiler, so a NumberOrString argument is compiled as
        // what it is. Array names go straight to their tables, because math() would look a bare
        // name up as a function, method or variable.
        Operand compiled = kind == ArgumentKinds::StringArrayName   ? Operand(m_tables.GetStringArray(text))
                           : kind == ArgumentKinds::NumberArrayName ? Operand(m_tables.GetNumberArray(text))
                           : kind == ArgumentKinds::String          ? string(text)
                                                                    : math(text);
        if (!compiled) {
            arguments.problem = std::move(compiled).problem().message;
            return arguments;
        }
        arguments.compiled.append(*compiled);
    }
    return arguments;
}

int32_t ExpressionCompiler::signatureCode(int32_t table, uint32_t calledNumber, uint32_t position, uint32_t count) const
{
    switch (table) {
    case CommandTable: {
        // Command numbers above UserMethodBase stand for user methods: the base plus 3 is method
        // 3. The base itself gives no method, in line with find(), where 0 means no match.
        const QVMethod* method = calledNumber > uint32_t(CommandWords::UserMethodBase)
                                     ? m_methods.method(calledNumber - CommandWords::UserMethodBase)
                                     : nullptr;
        return CommandSignatures::GetNthParamTypeCmd(calledNumber, position, count, method,
                                                     [this](QByteArrayView text) {
                                                         return ArgumentKinds::DetermineTypeOfParam(m_tables, text);
                                                     });
    }
    case NumberFunctionTable: return NumberFunctions::GetNthParamTypeNumFn(calledNumber, position, count);
    case StringFunctionTable: return StringFunctions::GetNthParamTypeStrFn(calledNumber, position, count);
    case NumberMethodTable:
    case StringMethodTable: return m_methods.GetNthParamTypeUserFn(m_tables, calledNumber, position, count);
    // An unknown table makes compileArguments() fail with "Undefined" at the first argument.
    default: return SignatureCode::NoSignature;
    }
}
