/*
 * Turns a one-character operator into its code; empty or longer text counts as Add.
 */
#include "script/words/mathsigns.h"

int32_t MathSigns::SignToNum(QByteArrayView sign)
{
    if (sign.size() != 1)
        return Add;
    switch (sign[0]) {
    case '-': return Subtract;
    case '*': return Multiply;
    case '/': return Divide;
    case '\\': return IntegerDivide;
    default: return Add;
    }
}
