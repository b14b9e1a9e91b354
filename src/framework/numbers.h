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
        if (std::isnan(value))
            return 0;
        if (value >= 2147483647.0)
            return std::numeric_limits<qint32>::max();
        if (value <= -2147483648.0)
            return std::numeric_limits<qint32>::min();
        return static_cast<qint32>(value);
    }
    // The same into the unsigned 32-bit range.
    static quint32 toUInt32(double value);
};
