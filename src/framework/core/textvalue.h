#pragma once

#include <QStringView>

// Reading a number from a text the way the framework's Val does.
class TextValue {
public:
    // The number that the text begins with (after leading blanks): an optional
    // sign, digits with an optional decimal point, an optional exponent.
    // 0 when the text does not begin with a number.
    static double Val(QStringView text);
};
