#pragma once

#include <QByteArrayView>
#include <cstdint>

// The operator codes of math expressions.
class MathSigns
{
public:
    enum : uint8_t { Add = 0, Subtract = 1, Multiply = 2, Divide = 3, IntegerDivide = 4 };

    static bool isSign(char c) { return c == '+' || c == '-' || c == '*' || c == '/' || c == '\\'; }
    // "+" 0, "-" 1, "*" 2, "/" 3, "\" 4; any other text 0.
    static int32_t SignToNum(QByteArrayView sign);
};
