#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <cstdint>

// The built-in number functions: the names without arguments, the names
// with an argument list, and the argument signatures of the latter.
class NumberFunctions
{
public:
    static constexpr int32_t CountArray = 28;
    // COUNTARRAY of a string array; no name gives it.
    static constexpr int32_t CountStringArray = 33;

    // The number of a function without arguments, or -1. The name is trimmed.
    static int32_t NumFnNoParamsToNum(QByteArrayView name);
    // The number of a function with arguments, or -1. The name is not trimmed.
    static int32_t NumFnParamsToNum(QByteArrayView name);
    // The names of the functions without and with arguments.
    static QList<QByteArray> NamesWithoutParams();
    static QList<QByteArray> NamesWithParams();
    // The SignatureCode at the position of a call with that many arguments:
    // 0 for a count the function does not accept and for unknown functions.
    static int32_t GetNthParamTypeNumFn(uint32_t function, uint32_t position, uint32_t count);
};
