#pragma once

#include <QtGlobal>
#include <cmath>
#include <limits>

// Conversions of script and model numbers.
class Numbers {
public:
    // Truncates toward zero and saturates at the 32-bit limits; NaN gives 0.
    static qint32 toInt32(double value)
    {
        // One test for the usual case: truncation keeps these in range.
        if (value > -2147483649.0 && value < 2147483648.0) [[likely]]
            return static_cast<qint32>(value);
        if (std::isnan(value))
            return 0;
        return value > 0 ? std::numeric_limits<qint32>::max() : std::numeric_limits<qint32>::min();
    }
    // The same into the unsigned 32-bit range.
    static quint32 toUInt32(double value);
};
