#pragma once

#include <QByteArrayView>

// Number literals of scripts: an optional sign, digits with an optional
// decimal point, and an optional exponent.
class NumericText
{
public:
    static bool IsNumeric(QByteArrayView text);
    // The value of a text that IsNumeric accepts; 0 for any other.
    static double Val(QByteArrayView text);
};
