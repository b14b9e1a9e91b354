#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <cstdint>

// The built-in string functions: their numbers by name and the argument
// signatures of those called with arguments.
class StringFunctions
{
public:
    // The number of the string function with arguments (0 to 21), or -1.
    static int32_t StrFnParamsToNum(QByteArrayView name);
    // The number of the string function without arguments (0 to 15), or -1.
    static int32_t StrFnNoParamsToNum(QByteArrayView name);
    // The names of the functions with and without arguments.
    static QList<QByteArray> NamesWithParams();
    static QList<QByteArray> NamesWithoutParams();
    // 1 number, 2 string, or 0 when the function does not take that many
    // arguments (and for any number outside 0 to 21).
    static int32_t GetNthParamTypeStrFn(uint32_t function, uint32_t position, uint32_t count);
};
