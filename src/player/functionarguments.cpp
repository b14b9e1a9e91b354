#include "player/functionarguments.h"

#include "framework/runtimeexception.h"
#include "player/scriptinterpreter.h"

FunctionArguments::FunctionArguments(ScriptInterpreter& interpreter, uint32_t argumentOperand)
    : m_interpreter(interpreter)
    , m_single(argumentOperand)
    , m_list(interpreter.ParameterList(argumentOperand))
{
    if (m_list.empty())
        m_list = {&m_single, 1};
}

uint32_t FunctionArguments::operand(size_t i) const
{
    if (i >= m_list.size())
        throw OutOfBoundsException(QStringLiteral("Argument %1 of %2").arg(i + 1).arg(m_list.size()));
    return m_list[i];
}

double FunctionArguments::number(size_t i)
{
    return m_interpreter.NewMath(operand(i));
}

QByteArray FunctionArguments::text(size_t i)
{
    return m_interpreter.NewProcessString(operand(i));
}
