#pragma once

#include <cstdint>

// The arithmetic of the script's number functions.
class MathFunctions
{
public:
    // Halves away from zero.
    static double Round(double x);
    // The ceiling of draw × x, where draw is a random number from 0 up to 1.
    static double Random(double draw, double x);
    // Angles in degrees.
    static double Sin(double degrees);
    static double Cos(double degrees);
    static double Tan(double degrees);
    // The remainder of p divided by q, truncated toward zero; p itself when q is 0.
    // Never traps: the remainder of the lowest integer by -1 is 0.
    static int32_t Mod(int32_t p, int32_t q)
    {
        if (q == 0)
            return p;
        return q == -1 ? 0 : p % q;
    }
};
