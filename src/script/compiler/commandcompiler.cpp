/*
 * Compiles commands and method calls whose arguments arrive as one text, and tells whether a
 * command may stand in a given script. Both kinds share one range of numbers, in which methods lie
 * above a fixed base, and both let the expression compiler turn their arguments into fields. The
 * checks do not run by themselves: the caller has to ask for them. The names of methods without a
 * return value are gathered once at construction, while the method list is kept by reference and
 * must outlive the object.
 */
#include "script/compiler/commandcompiler.h"

#include "script/words/commandnumber.h"
#include "script/words/commandsignatures.h"
#include "script/words/commandwords.h"
#include "script/compiler/expressioncompiler.h"
#include "script/text/scriptlocation.h"
#include "script/words/signaturecode.h"
#include "script/compiler/statementlist.h"

namespace {

// Drawing commands are recognised by range, so their numbers must stay together without other
// commands between them.
constexpr int32_t FirstDrawingCommand = Command::DrawOval;
constexpr int32_t LastDrawingCommand = Command::FillRoundRect;

} // namespace

CommandCompiler::CommandCompiler(ExpressionCompiler& expressions, const UserMethods::List& methods)
    : m_expressions(expressions)
    , m_methods(methods)
{
    // Method numbers run from 1 up to and including the count, and an entry may be null. Since
    // try_emplace keeps an existing key, the lowest number wins when two names are equal.
    for (int number = 1; number <= methods.count(); ++number) {
        const QVMethod* method = methods[number].get();
        if (method && method->ReturnType == QVMethod::ReturnNone)
            m_voidMethods.try_emplace(method->Name, uint32_t(number));
    }
}

CompileResult<void> CommandCompiler::DrawingCheck(int32_t command, const ScriptLocation& location) const
{
    if (command < FirstDrawingCommand || command > LastDrawingCommand || location.isPaintEvent())
        return {};
    // The index is checked against the list before it is used. An index outside it, or an empty
    // entry, ends in the problem below.
    if (location.kind() == ScriptLocation::Kind::Method && location.index() >= 1
        && location.index() <= m_methods.count()) {
        const QVMethod* method = m_methods[location.index()].get();
        if (method && method->ReturnType == QVMethod::ReturnNone)
            return {};
    }
    return CompileProblem{"Drawing commands are only allowed in Paint Events or non-function Methods"};
}

CompileResult<void> CommandCompiler::PaintLoopCheck(int32_t command, const ScriptLocation& location)
{
    if ((command == Command::UpdateScreen || command == Command::Print) && location.isPaintEvent())
        return CompileProblem{"This statement in the Paint Event will cause an infinite loop"};
    return {};
}

CompileResult<void> CommandCompiler::PrintWithoutBreak(QByteArrayView arguments, StatementList& out)
{
    if (arguments == ";")
        return CompileProblem{"Unnecessary use of PRINT command"};
    // Drops the closing ";", so the argument text must not be empty.
    ExpressionCompiler::Operand text = m_expressions.StringOperand(arguments.chopped(1));
    if (!text)
        return std::move(text).problem();
    out.add(Command::Print);
    out.addArgument(*text);
    // This call is what sets the statement apart from a PRINT compiled by Command, which is not
    // left open.
    out.openLast();
    return {};
}

CompileResult<void> CommandCompiler::Command(int32_t command, QByteArrayView word, QByteArrayView arguments,
                                             StatementList& out)
{
    if (arguments.isEmpty()) {
        // A command may stand alone only when its signature begins with NoArguments. The opposite
        // case, arguments given to such a command, is left to ParamFields.
        if (CommandSignatures::GetNthParamTypeCmd(uint32_t(command), 0, 0) != SignatureCode::NoArguments)
            return CompileProblem{"Missing parameters"};
        out.add(uint32_t(command));
        return {};
    }
    CompileResult<void> fields =
        m_expressions.ParamFields(command, arguments, ExpressionCompiler::CommandTable, word, m_fields);
    if (!fields)
        return fields;
    out.add(uint32_t(command));
    out.addArguments(m_fields);
    return {};
}

uint32_t CommandCompiler::FindVoidMethod(QByteArrayView word) const
{
    const auto found = m_voidMethods.find(word);
    // 0 is free to mean no method because the numbering starts at 1.
    return found == m_voidMethods.end() ? 0 : found->second;
}

CompileResult<void> CommandCompiler::MethodCall(uint32_t method, QByteArrayView word, QByteArrayView arguments,
                                                StatementList& out)
{
    const uint32_t command = method + CommandWords::UserMethodBase;
    // The sum is tested before anything is appended. The limit in the message is fixed text, so it
    // has to change along with UserMethodBase.
    if (command > UINT16_MAX) // a compiled statement stores its command in 16 bits
        return CompileProblem{"Methods numbered above 65421 cannot be called as commands."};
    if (arguments.isEmpty()) {
        out.add(command);
        return {};
    }
    // The shifted number is passed, not the method's own, so that ParamFields can tell a method
    // from a built-in command.
    CompileResult<void> fields =
        m_expressions.ParamFields(int32_t(command), arguments, ExpressionCompiler::CommandTable, word, m_fields);
    if (!fields)
        return fields;
    out.add(command);
    out.addArguments(m_fields);
    return {};
}
