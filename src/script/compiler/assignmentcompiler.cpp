/*
 * Compiles assignments, array declarations and array commands into numbered commands with numeric
 * operands. Each routine cuts its text into views, has the expression compiler turn the pieces
 * into operand numbers, and looks those numbers up in the compiled tables, where ParamType gives
 * an operand's kind and ParamValue its value. A compound assignment is folded into its value
 * operand, so it needs no command of its own. Statements are written only after the last check
 * that can fail, so a problem leaves the statement list as it was.
 */
#include "script/compiler/assignmentcompiler.h"

#include "script/words/commandnumber.h"
#include "script/text/commasplitter.h"
#include "script/tables/compiledtables.h"
#include "script/compiler/expressioncompiler.h"
#include "script/words/mathsigns.h"
#include "script/text/scriptnormaliser.h"
#include "script/text/scripttext.h"
#include "script/compiler/statementlist.h"

namespace {

const char* const NonAssignable = "Non-assignable target of LET statement";

struct Assignment {
    QByteArrayView target;
    QByteArrayView value;
    QByteArrayView op;
};

// Fields 1 to 3 of the text split at byte 30; a field past the last is empty.
Assignment fieldsOf(QByteArrayView arguments)
{
    QByteArrayView fields[3];
    qsizetype start = 0;
    // The test allows start to equal the size, so a separator at the very end still gives one
    // empty field. When no separator is left, start becomes size + 1 and the loop stops.
    for (int k = 0; k < 3 && start <= arguments.size(); ++k) {
        qsizetype end = ScriptText::indexOf(arguments, ScriptNormaliser::AssignmentSeparator, start);
        if (end < 0)
            end = arguments.size();
        fields[k] = arguments.sliced(start, end - start);
        start = end + 1;
    }
    return {fields[0], fields[1], fields[2]};
}

uint32_t stringArrayCommand(int32_t command)
{
    // The default stands for the append command, so a caller may pass only the three array
    // commands.
    switch (command) {
    case Command::InsertArray: return Command::InsertStringArray;
    case Command::RemoveArray: return Command::RemoveStringArray;
    default: return Command::AppendStringArray;
    }
}

} // namespace

AssignmentCompiler::AssignmentCompiler(CompiledTables& tables, ExpressionCompiler& expressions)
    : m_tables(tables)
    , m_expressions(expressions)
{
}

CompileResult<void> AssignmentCompiler::CompileLETN(QByteArrayView arguments, StatementList& out)
{
    const Assignment let = fieldsOf(arguments);
    ExpressionCompiler::Operand target = m_expressions.MathOperand(let.target);
    if (!target)
        return std::move(target).problem();
    ExpressionCompiler::Operand value = m_expressions.MathOperand(let.value);
    if (!value)
        return std::move(value).problem();
    const uint32_t targetOperand = *target;
    uint32_t valueOperand = *value;
    // Target kinds are accepted by range, so a kind numbered between these two counts as
    // assignable too.
    const uint8_t kind = m_tables.ParamType()[targetOperand];
    if (kind < CompiledTables::NumberVariable || kind > CompiledTables::NumberArrayElement)
        return CompileProblem{NonAssignable};
    // A compound operator makes a new expression with one sign and two operands, the target first.
    // For a target a, the operator + and the value 5, the value operand becomes the expression a +
    // 5, and the rest runs as for a plain assignment.
    if (!let.op.isEmpty()) {
        const uint8_t signs[] = {uint8_t(MathSigns::SignToNum(let.op))};
        const uint32_t vars[] = {targetOperand, valueOperand};
        valueOperand = m_tables.GetParamType(CompiledTables::MathExpression, m_tables.GetMathExpIndex(signs, vars), 0);
    }
    // A plain variable gets its own command, which carries the variable's number from ParamValue.
    // Other targets keep their operand number, so the two commands read their first field
    // differently.
    if (kind == CompiledTables::NumberVariable) {
        out.add(Command::LetNumberVariable);
        out.addArgument(m_tables.ParamValue()[targetOperand]);
    } else {
        out.add(Command::LetN);
        out.addArgument(targetOperand);
    }
    out.addArgument(valueOperand);
    return {};
}

CompileResult<void> AssignmentCompiler::CompileLETS(QByteArrayView arguments, StatementList& out)
{
    const Assignment let = fieldsOf(arguments);
    ExpressionCompiler::Operand target = m_expressions.StringOperand(let.target);
    if (!target)
        return std::move(target).problem();
    ExpressionCompiler::Operand value = m_expressions.StringOperand(let.value);
    if (!value)
        return std::move(value).problem();
    // Strings can only be joined. The test comes after both operands, so a problem inside either
    // of them is reported first.
    if (!let.op.isEmpty() && let.op != "+")
        return CompileProblem{"Invalid string operator"};
    const uint32_t targetOperand = *target;
    uint32_t valueOperand = *value;
    // The kinds are listed one by one here, and string functions and their calls are accepted as
    // targets beside variables and array elements.
    switch (m_tables.ParamType()[targetOperand]) {
    case CompiledTables::StringVariable:
    case CompiledTables::StringFunction:
    case CompiledTables::StringFunctionCall:
    case CompiledTables::StringArrayElement:
        break;
    default:
        return CompileProblem{NonAssignable};
    }
    if (!let.op.isEmpty()) {
        // The order matters: with the target first, the value is joined to the end of the old
        // text.
        const uint32_t parts[] = {targetOperand, valueOperand};
        valueOperand = m_tables.GetParamType(CompiledTables::Concatenation, m_tables.GetParamsIndex(parts), 0);
    }
    out.add(Command::LetS);
    out.addArgument(targetOperand);
    out.addArgument(valueOperand);
    return {};
}

CompileResult<void> AssignmentCompiler::CompileDIM(QByteArrayView line, StatementList& out)
{
    // Skips the four bytes of "DIM ". A line with nothing after them gives an empty name and so a
    // syntax error, instead of a slice past the end.
    const QByteArrayView rest = line.size() > 4 ? line.sliced(4) : QByteArrayView();
    const qsizetype parenthesis = ScriptText::indexOf(rest, '(');
    const QByteArrayView name = ScriptText::trimmed(parenthesis < 0 ? rest : rest.first(parenthesis));
    if (name.isEmpty())
        return CompileProblem{"Syntax error"};
    // The size runs to the closing parenthesis at the end of the line.
    QByteArrayView size = parenthesis < 0 ? QByteArrayView() : ScriptText::trimmed(rest.sliced(parenthesis + 1));
    // The last byte goes as the closing parenthesis: "DIM a(10)" leaves "10)" and then "10".
    // Without an opening parenthesis the size stays empty, and MathOperand decides what that
    // means.
    if (!size.isEmpty())
        size.chop(1);
    ExpressionCompiler::Operand sizeResult = m_expressions.MathOperand(size);
    if (!sizeResult)
        return std::move(sizeResult).problem();
    // The "$" stays part of the name that is looked up. The lookup waits until the size has
    // compiled, so a bad size never reaches the array tables.
    if (name.endsWith('$')) {
        out.add(Command::DimStringArray);
        out.addArgument(m_tables.GetStringArray(name));
    } else {
        out.add(Command::Dim);
        out.addArgument(m_tables.GetNumberArray(name));
    }
    out.addArgument(*sizeResult);
    return {};
}

CompileResult<void> AssignmentCompiler::CompileArrayCommand(int32_t command, QByteArrayView word,
                                                            QByteArrayView arguments, StatementList& out)
{
    const qsizetype separator = ScriptText::indexOf(arguments, CommaSplitter::UnitSeparator);
    // The first field names the array and decides between the number and the string form. This
    // must be settled before ParamFields runs, because that call is given the final command
    // number.
    const QByteArrayView array = separator < 0 ? arguments : arguments.first(separator);
    const uint32_t number = array.endsWith('$') ? stringArrayCommand(command) : uint32_t(command);
    CompileResult<void> fields =
        m_expressions.ParamFields(int32_t(number), arguments, ExpressionCompiler::CommandTable, word, m_fields);
    if (!fields)
        return fields;
    out.add(number);
    out.addArguments(m_fields);
    return {};
}
