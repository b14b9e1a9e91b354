#pragma once

#include <QtGlobal>

// Conversions of script and model numbers.
class Numbers {
public:
    // Truncates toward zero and saturates at the 32-bit limits; NaN gives 0.
    static qint32 toInt32(double value);
    // The same into the unsigned 32-bit range.
    static quint32 toUInt32(double value);
};
