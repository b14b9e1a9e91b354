/*
 * Answers every numeric function code with 0 and leaves the argument operand unevaluated.
 */
#include "player/scriptinterpreter.h"

double ScriptInterpreter::NumFnWithParams(uint32_t code, uint32_t argumentOperand)
{
    Q_UNUSED(code);
    Q_UNUSED(argumentOperand);
    return 0;
}

double ScriptInterpreter::NumFnNoParams(uint32_t code)
{
    Q_UNUSED(code);
    return 0;
}
