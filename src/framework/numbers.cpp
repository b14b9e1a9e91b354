/*
 * Converts doubles to 32-bit integers, settling NaN and the limits before the cast, because C++
 * leaves a cast of an out-of-range double undefined.
 */
#include "framework/numbers.h"

#include <cmath>
#include <limits>

qint32 Numbers::toInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<qint32>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(value);
}

quint32 Numbers::toUInt32(double value)
{
    // Negative values give 0 instead of wrapping: -1.0 gives 0, while 3.9 gives 3.
    if (std::isnan(value) || value <= 0.0)
        return 0;
    if (value >= 4294967295.0)
        return std::numeric_limits<quint32>::max();
    return static_cast<quint32>(value);
}
