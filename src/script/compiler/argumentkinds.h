#pragma once

#include <QByteArrayView>
#include <cstdint>

class CompiledTables;

// Classifies an argument text before it is compiled.
class ArgumentKinds
{
public:
    enum : uint8_t { Number = 1, String = 2, NumberArrayName = 4, StringArrayName = 5 };

    // 5 when the trimmed text is a declared string array's name, else 4 for
    // a number array's name, else 2 when the head before the first "("
    // holds "$" or a double quote, else 1.
    static uint8_t DetermineTypeOfParam(const CompiledTables& tables, QByteArrayView text);
};
