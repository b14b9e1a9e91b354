/*
 * Reads a result's leading digits: "12x" gives 12, an error text 0.
 */
#include "script/compileresult.h"

uint32_t CompileResult::index(QByteArrayView result)
{
    uint32_t value = 0;
    for (const char c : result) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + uint32_t(c - '0');
    }
    return value;
}
