#include "framework/core/numbers.h"

#include <cmath>
#include <limits>

quint32 Numbers::toUInt32(double value)
{
    if (std::isnan(value) || value <= 0.0)
        return 0;
    if (value >= 4294967295.0)
        return std::numeric_limits<quint32>::max();
    return static_cast<quint32>(value);
}
