/*
 * Answers every string function code with an empty byte array, leaving the argument unevaluated.
 */
#include "player/scriptinterpreter.h"

QByteArray ScriptInterpreter::StrFnWithParams(uint32_t code, uint32_t argumentOperand)
{
    Q_UNUSED(code);
    Q_UNUSED(argumentOperand);
    return {};
}

QByteArray ScriptInterpreter::StrFnNoParams(uint32_t code)
{
    Q_UNUSED(code);
    return {};
}
