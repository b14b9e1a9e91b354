/*
 * Does the rounding, random and trigonometric arithmetic on plain doubles, keeping no state.
 */
#include "player/stdlib/mathfunctions.h"

#include <cmath>

namespace {
double radians(double degrees)
{
    const double product = degrees * 3.141592653589793;
    return product / 180;
}
}

double MathFunctions::Round(double x)
{
    return std::round(x);
}

double MathFunctions::Random(double draw, double x)
{
    // With x 10, a draw of 0.35 gives 4 and a draw of 0 gives 0.
    return std::ceil(draw * x);
}

double MathFunctions::Sin(double degrees)
{
    return std::sin(radians(degrees));
}

double MathFunctions::Cos(double degrees)
{
    return std::cos(radians(degrees));
}

double MathFunctions::Tan(double degrees)
{
    return std::tan(radians(degrees));
}
