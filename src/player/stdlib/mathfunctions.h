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
    // Mod(p, q) for one q known ahead, by multiplication instead of a division.
    class Modulus
    {
    public:
        explicit Modulus(int32_t q)
            : m_magnitude(q < 0 ? uint32_t(0) - uint32_t(q) : uint32_t(q))
            , m_multiplier(m_magnitude ? UINT64_MAX / m_magnitude + 1 : 0)
        {
        }
        int32_t of(int32_t p) const
        {
            if (m_magnitude == 0)
                return p;
            // The remainder takes the sign of p, as the division's does.
            const uint32_t magnitude = p < 0 ? uint32_t(0) - uint32_t(p) : uint32_t(p);
            const auto low = uint64_t(m_multiplier * magnitude);
            const auto remainder = uint32_t((static_cast<unsigned __int128>(low) * m_magnitude) >> 64);
            return p < 0 ? -int32_t(remainder) : int32_t(remainder);
        }

    private:
        uint32_t m_magnitude;
        uint64_t m_multiplier;
    };
};
