/*
 * Compiles the opening lines of blocks, and one-line IF statements, into commands with resolved
 * operands. The line methods cut off their keywords by fixed byte counts, so the caller must
 * already have recognised the line. Both forms of IF share one comparison routine, and SELECT CASE
 * and CASE share one selector routine. Block heads are left open for the block builder, while a
 * one-line IF compiles its inner statement into the same list, moves it into a script of its own
 * and stores that script's number.
 */
#include "script/compiler/blockheadcompiler.h"

#include "script/compiler/argumentkinds.h"
#include "script/words/commandnumber.h"
#include "script/tables/compiledtables.h"
#include "script/compiler/expressioncompiler.h"
#include "script/text/quotedtext.h"
#include "script/text/scriptnormaliser.h"
#include "script/text/scripttext.h"
#include "script/compiler/statementcompiler.h"
#include "script/compiler/statementlist.h"
#include "script/compiler/statementrecords.h"
#include "script/compiler/straywords.h"

namespace {

// These values are written into the compiled statements. Strings are 2 in a comparison but 1 in a
// selector, so the two pairs cannot be swapped.
constexpr uint32_t NumberComparison = 0;
constexpr uint32_t StringComparison = 2;
constexpr uint32_t NumberSelector = 0;
constexpr uint32_t StringSelector = 1;

// The part of text before the first separator, and the part between the
// first and the second (empty when there is none). Separators inside
// literals are text.
struct Halves {
    QByteArrayView first;
    QByteArrayView second;
};

Halves splitAt(QByteArrayView text, qsizetype at, qsizetype separatorSize)
{
    // A negative position means that the separator was not found: the whole text is the first half
    // and the second is empty.
    if (at < 0)
        return {text, {}};
    return {text.first(at), text.sliced(at + separatorSize)};
}

Halves splitAtFirstTwo(QByteArrayView text, QByteArrayView separator)
{
    Halves halves = splitAt(text, QuotedText::indexOutside(text, separator), separator.size());
    // This search runs on the remainder, so its result is a position within the second half. For
    // "a=b=c" the halves are "a" and "b".
    const qsizetype next = QuotedText::indexOutside(halves.second, separator);
    if (next >= 0)
        halves.second = halves.second.first(next);
    return halves;
}

// The comparison operator of a condition, found by the bytes it holds
// outside its literals, tested in this order.
bool findOperator(QByteArrayView condition, QByteArrayView& separator, uint32_t& code)
{
    // The flags only say which bytes occur, not where. One of the four single entries matches only
    // when its exact mix is present, so "a >= 5", with both ">" and "=", passes them all and is
    // left to the pairs.
    const bool less = QuotedText::containsOutside(condition, '<');
    const bool greater = QuotedText::containsOutside(condition, '>');
    const bool equal = QuotedText::containsOutside(condition, '=');
    struct Operator {
        bool found;
        const char* text;
        uint32_t code;
    };
    const Operator single[] = {
        {less && greater && !equal, "<>", 1},
        {equal && !greater && !less, "=", 2},
        {greater && !equal, ">", 3},
        {less && !equal, "<", 4},
    };
    // The found member is not used for pairs; the two bytes must stand side by side. Both
    // spellings share a code, so ">=" and "=>" give 5, while "> =" with a space matches nothing.
    const Operator pairs[] = {{false, "=>", 5}, {false, ">=", 5}, {false, "<=", 6}, {false, "=<", 6}};
    for (const Operator& candidate : single) {
        if (candidate.found) {
            // The view points at a string literal, so it stays valid after these local arrays are
            // gone.
            separator = candidate.text;
            code = candidate.code;
            return true;
        }
    }
    for (const Operator& candidate : pairs) {
        if (QuotedText::containsOutside(condition, candidate.text)) {
            separator = candidate.text;
            code = candidate.code;
            return true;
        }
    }
    return false;
}

uint8_t numberOrString(uint8_t kind)
{
    // The name of a number array counts as a number, so that it can be compared with one; other
    // kinds pass unchanged.
    return kind == ArgumentKinds::NumberArrayName ? uint8_t(ArgumentKinds::Number) : kind;
}

} // namespace

BlockHeadCompiler::BlockHeadCompiler(CompiledTables& tables, ExpressionCompiler& expressions,
                                     StatementRecords& records, StatementCompiler& statements)
    : m_tables(tables)
    , m_expressions(expressions)
    , m_records(records)
    , m_statements(statements)
{
}

CompileResult<void> BlockHeadCompiler::OnTimer(QByteArrayView line, StatementList& out)
{
    // Nine bytes are the length of "ON TIMER ", and a shorter line must not get here.
    ExpressionCompiler::Operand interval = m_expressions.MathOperand(line.sliced(9));
    if (!interval)
        return std::move(interval).problem();
    out.add(Command::OnTimer);
    out.addArgument(*interval);
    out.openLast();
    return {};
}

CompileResult<void> BlockHeadCompiler::SelectCase(QByteArrayView line, StatementList& out)
{
    // Twelve bytes are the length of "SELECT CASE ". The text is trimmed here, whereas Case hands
    // its arguments on as they come.
    return selector(Command::SelectHead, ScriptText::trimmed(line.sliced(12)), out);
}

CompileResult<void> BlockHeadCompiler::Case(QByteArrayView arguments, StatementList& out)
{
    return selector(Command::Case, arguments, out);
}

CompileResult<void> BlockHeadCompiler::selector(uint32_t command, QByteArrayView text, StatementList& out)
{
    const uint8_t kind = ArgumentKinds::DetermineTypeOfParam(m_tables, text);
    // Whatever is not a number is compiled as a string, so an unsuitable text gets its problem
    // from StringOperand.
    const bool number = numberOrString(kind) == ArgumentKinds::Number;
    ExpressionCompiler::Operand value = number ? m_expressions.MathOperand(text) : m_expressions.StringOperand(text);
    if (!value)
        return std::move(value).problem();
    out.add(command);
    out.addArgument(*value);
    // The type must stay the second field: the block builder reads it there to check that each
    // CASE matches its SELECT CASE, and reads the value of a CASE from the first.
    out.addArgument(number ? NumberSelector : StringSelector);
    out.openLast();
    return {};
}

CompileResult<void> BlockHeadCompiler::For(QByteArrayView line, StatementList& out)
{
    // For "FOR i = 1 TO 10" the halves are "i " and " 1 TO 10". In the trimmed range " TO " is
    // found at 1 and is four bytes wide, which leaves the bounds "1" and "10".
    const Halves assignment = splitAtFirstTwo(line.sliced(4), "=");
    const QByteArrayView variable = ScriptText::trimmed(assignment.first);
    const QByteArrayView range = ScriptText::trimmed(assignment.second);
    const qsizetype to = QuotedText::indexOutsideIgnoringCase(range, " to ");
    Halves bounds = splitAt(range, to, 4);
    // A second " to " outside literals is remembered here and makes the whole line a syntax error
    // below.
    const qsizetype secondTo = QuotedText::indexOutsideIgnoringCase(bounds.second, " to ");
    if (secondTo >= 0)
        bounds.second = bounds.second.first(secondTo);
    const QByteArrayView start = ScriptText::trimmed(bounds.first);
    const QByteArrayView end = ScriptText::trimmed(bounds.second);
    if (variable.isEmpty() || range.isEmpty() || start.isEmpty() || end.isEmpty() || secondTo >= 0)
        return CompileProblem{"Syntax error"};

    const ExpressionCompiler::Operand iterator = m_expressions.MathOperand(variable);
    // The operand must be tested before it is used as an index. Any problem with the iterator's
    // text is replaced by this one message, and an array element is refused as well.
    if (!iterator || m_tables.ParamType()[*iterator] != CompiledTables::NumberVariable)
        return CompileProblem{"FOR loop iterator must be a number variable"};
    ExpressionCompiler::Operand first = m_expressions.MathOperand(start);
    if (!first)
        return std::move(first).problem();
    ExpressionCompiler::Operand last = m_expressions.MathOperand(end);
    if (!last)
        return std::move(last).problem();
    out.add(Command::For);
    // The iterator is stored as the variable's own number, while the two bounds are stored as
    // operand numbers.
    out.addArgument(m_tables.ParamValue()[*iterator]);
    out.addArgument(*first);
    out.addArgument(*last);
    out.openLast();
    return {};
}

CompileResult<void> BlockHeadCompiler::compare(QByteArrayView condition, Comparison& comparison)
{
    // A condition is one comparison: "a OR b" and "NOT a = b" name the word.
    if (const QByteArrayView word = StrayWords::OperatorWordInCondition(condition); !word.isEmpty())
        return CompileProblem{StrayWords::Message(word)};
    QByteArrayView separator;
    // The code is written into the result here, before the sides are compiled, so a caller may use
    // the comparison only when no problem is returned.
    if (!findOperator(condition, separator, comparison.code))
        return CompileProblem{"Invalid comparison operator"};

    const Halves sides = splitAtFirstTwo(condition, separator);
    const QByteArrayView left = ScriptText::trimmed(sides.first);
    const QByteArrayView right = ScriptText::trimmed(sides.second);
    const uint8_t leftKind = numberOrString(ArgumentKinds::DetermineTypeOfParam(m_tables, left));
    const uint8_t rightKind = numberOrString(ArgumentKinds::DetermineTypeOfParam(m_tables, right));
    // The kinds must agree because a single type field describes both sides, and the left kind
    // alone chooses how both are compiled.
    if (leftKind != rightKind)
        return CompileProblem{"Can't use two different types in IF THEN command"};
    const bool number = leftKind == ArgumentKinds::Number;
    ExpressionCompiler::Operand leftResult =
        number ? m_expressions.MathOperand(left) : m_expressions.StringOperand(left);
    if (!leftResult)
        return std::move(leftResult).problem();
    ExpressionCompiler::Operand rightResult =
        number ? m_expressions.MathOperand(right) : m_expressions.StringOperand(right);
    if (!rightResult)
        return std::move(rightResult).problem();
    comparison.left = *leftResult;
    comparison.right = *rightResult;
    comparison.type = number ? NumberComparison : StringComparison;
    return {};
}

CompileResult<void> BlockHeadCompiler::IfBlock(QByteArrayView line, StatementList& out)
{
    QByteArrayView condition = line.sliced(3);
    // The five bytes of " THEN" are checked with their leading space and then dropped: "IF a = 1
    // THEN" leaves "a = 1".
    if (!ScriptText::endsWithIgnoringCase(condition, " THEN"))
        return CompileProblem{"Missing THEN at end of IF statement"};
    condition.chop(5);
    Comparison comparison;
    CompileResult<void> compared = compare(condition, comparison);
    if (!compared)
        return compared;
    // The field order is left, operator, right, type, the same as in a one-line IF, where the
    // script number follows.
    out.add(Command::IfHead);
    out.addArgument(comparison.left);
    out.addArgument(comparison.code);
    out.addArgument(comparison.right);
    out.addArgument(comparison.type);
    out.openLast();
    return {};
}

CompileResult<void> BlockHeadCompiler::OneLineIf(QByteArrayView line, const ScriptLocation& location,
                                                 bool keepLineNumbers, StatementList& out)
{
    // The statement is everything after the first separator, so that a
    // one-line IF may hold another.
    const Halves parts = splitAt(line.sliced(4), ScriptText::indexOf(line.sliced(4), ScriptNormaliser::IfSeparator), 1);
    // The inner statement is compiled at the end of the caller's list, so whatever lies from this
    // mark on belongs to it. It runs before the condition, so when both are wrong its problem is
    // the one reported.
    const size_t mark = out.size();
    CompileResult<void> statement = m_statements.PrecompileLine(parts.second, location, false, keepLineNumbers, out);
    if (!statement)
        return statement;
    Comparison comparison;
    CompileResult<void> compared = compare(parts.first, comparison);
    if (compared) {
        // The script must be made from the list before the list is cut back, because its
        // statements are read from the mark on. It is made only once the condition has compiled,
        // so a bad condition leaves no script for them.
        const auto nested = uint32_t(m_records.CreateQVScript(out, mark, keepLineNumbers));
        out.truncate(mark);
        out.add(Command::OneLineIf);
        out.addArgument(comparison.left);
        out.addArgument(comparison.code);
        out.addArgument(comparison.right);
        out.addArgument(comparison.type);
        out.addArgument(nested);
        return {};
    }
    // The inner statement did compile, so it has to be taken off again to leave the list as the
    // caller gave it.
    out.truncate(mark);
    return compared;
}
