/*
 * Refuses methods that share a name and return type, and turns parameter lists into the operand
 * indexes of their variables. CheckHeaders first counts the methods by key, then takes them in
 * number order and hands each one that has no namesake to CheckParameters. That splits the list at
 * its commas, compiles the number and string parts through the shared expression compiler and
 * keeps a result only when it is a plain variable. False means stop at once; while the report
 * collects, parameter errors are noted and the check goes on.
 */
#include "script/compiler/methodheaders.h"

#include "script/compiler/argumentkinds.h"
#include "script/tables/compiledtables.h"
#include "script/compiler/compileerrorreport.h"
#include "script/compiler/compileprogress.h"
#include "script/compiler/expressioncompiler.h"
#include "script/text/foldednamekey.h"
#include "script/text/scriptlocation.h"
#include "script/text/scripttext.h"

#include <optional>
#include <unordered_map>

namespace {

// The return type, then the trimmed name: equal keys, case aside, are one
// name with one return type.
QByteArray headerKey(const QVMethod& method)
{
    return char(method.ReturnType) + ScriptText::trimmed(method.Name).toByteArray();
}

// The operand's index when it compiled to a variable of that kind.
std::optional<uint32_t> variable(const ExpressionCompiler::Operand& operand, const CompiledTables& tables,
                                 uint8_t kind)
{
    // A failed operand has no index, so it is tested before the table is read. A part can compile
    // and still be turned away here, when its operand is of another kind than a plain variable.
    if (operand && tables.ParamType()[*operand] == kind)
        return *operand;
    return std::nullopt;
}

} // namespace

MethodHeaders::MethodHeaders(CompiledTables& tables, ExpressionCompiler& expressions, CompileErrorReport& report,
                             CompileProgress& progress)
    : m_tables(tables)
    , m_expressions(expressions)
    , m_report(report)
    , m_progress(progress)
{
}

bool MethodHeaders::CheckHeaders(const UserMethods::List& methods)
{
    // The counts are complete before the second loop starts, so a clash is reported at the
    // lower-numbered of two namesakes.
    std::unordered_map<QByteArray, int, FoldedNameKey::Hash, FoldedNameKey::Equal> namesakes;
    for (const QVMethodPtr& method : methods) {
        if (method)
            ++namesakes[headerKey(*method)];
    }
    for (int32_t number = 1; number <= methods.count(); ++number) {
        QVMethod* method = methods[number].get();
        if (!method)
            continue;
        m_progress.Yield();
        if (namesakes[headerKey(*method)] > 1) {
            // Passes false for collect and returns false, so a name clash ends the compile even
            // when several errors are wanted.
            m_report.CompileError(ScriptLocation::Method(number, method->Name, ScriptLocation::Kind::MethodName), 0,
                                  "Can't have more than one method with the same name and return type.", false, {});
            return false;
        }
        if (!CheckParameters(number, *method))
            return false;
    }
    return true;
}

bool MethodHeaders::CheckParameters(int32_t number, QVMethod& method)
{
    const ScriptLocation location =
        ScriptLocation::Method(number, method.Name, ScriptLocation::Kind::MethodParameters);
    // Splitting an empty text gives one empty part, which would make a method without parameters
    // count as having one.
    const QList<QByteArray> parts = method.Parameters.isEmpty() ? QList<QByteArray>() : method.Parameters.split(',');
    if (parts.size() > MaxParameters) {
        const bool collect = m_report.Collecting();
        m_report.CompileError(location, 0, "Too many parameters (maximum is 255).", collect, {});
        if (!collect)
            return false;
    }
    // One slot per part, filled with 0. A refused parameter leaves its 0 behind, so the later ones
    // keep their positions: with the second of three refused, the third still lands in slot 2.
    method.ParamsArr.assign(size_t(parts.size()), 0);
    for (qsizetype k = 0; k < parts.size(); ++k) {
        m_progress.Yield();
        std::optional<uint32_t> parameter;
        switch (ArgumentKinds::DetermineTypeOfParam(m_tables, parts[k])) {
        case ArgumentKinds::Number:
            parameter = variable(m_expressions.MathOperand(parts[k]), m_tables, CompiledTables::NumberVariable);
            break;
        case ArgumentKinds::String:
            parameter = variable(m_expressions.StringOperand(parts[k]), m_tables, CompiledTables::StringVariable);
            break;
        default:
            break;
        }
        if (parameter) {
            method.ParamsArr[size_t(k)] = *parameter;
            continue;
        }
        const bool collect = m_report.Collecting();
        m_report.CompileError(location, 0, "Invalid parameter.", collect, {});
        if (!collect)
            return false;
    }
    return true;
}
