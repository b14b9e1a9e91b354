#pragma once

#include "script/compiler/compileresult.h"

#include <QByteArray>
#include <cstdint>

// A compile step's result as the tests compare it: its value as text (an
// operand's decimal index), or "ERROR" directly followed by the problem.
inline QByteArray resultText(const CompileResult<uint32_t>& result)
{
    return result ? QByteArray::number(*result) : "ERROR" + result.message();
}

inline QByteArray resultText(const CompileResult<QByteArray>& result)
{
    return result ? *result : "ERROR" + result.message();
}

inline QByteArray resultText(const CompileResult<void>& result)
{
    return result ? QByteArray() : "ERROR" + result.message();
}
