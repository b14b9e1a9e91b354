/*
 * Checks the number functions directly, with neither a script nor an interpreter around them.
 * Random takes its draw as an argument, which makes its results exact and repeatable.
 */
#include "player/stdlib/mathfunctions.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(MathFunctionsTest, RoundHalvesAwayFromZero)
{
    const struct { double in; double out; } cases[] = {
        {2.4, 2}, {-2.6, -3}, {2.5, 3}, {-2.5, -3}, {0.49, 0}, {7, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MathFunctions::Round(c.in), c.out) << c.in;
}

TEST(MathFunctionsTest, RandomStaysWithinItsBounds)
{
    // The largest double below 1, which is the highest draw tested.
    const double highest = std::nextafter(1.0, 0.0);
    // The results follow ceil(draw * x): 0.5 * 6 gives 3, 0.3 * 2.5 = 0.75 gives 1, and just above
    // -5 gives -4. A draw of exactly 0 gives 0.
    const struct { double draw; double x; double out; } cases[] = {
        {0.0, 6, 0}, {1e-9, 6, 1}, {highest, 6, 6}, {0.5, 6, 3}, {highest, 1, 1}, {0.3, 1, 1},
        {0.7, 0, 0}, {highest, -5, -4}, {1e-9, -5, 0}, {highest, 2.5, 3}, {0.3, 2.5, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MathFunctions::Random(c.draw, c.x), c.out) << c.draw << " " << c.x;
}

TEST(MathFunctionsTest, AnglesAreInDegrees)
{
    EXPECT_EQ(MathFunctions::Sin(90), 1.0);
    EXPECT_EQ(MathFunctions::Cos(180), -1.0);
    EXPECT_EQ(MathFunctions::Sin(0), 0.0);
    EXPECT_NEAR(MathFunctions::Sin(30), 0.5, 1e-15);
    // No angle is special-cased.
    EXPECT_NE(MathFunctions::Cos(90), 0.0);
    // A quarter turn in radians has no exact double, so the cosine is tiny instead of 0 and the
    // tangent is huge but finite.
    EXPECT_NEAR(MathFunctions::Cos(90), 6.1e-17, 1e-18);
    EXPECT_TRUE(std::isfinite(MathFunctions::Tan(90)));
    EXPECT_GT(MathFunctions::Tan(90), 1e15);
    EXPECT_NEAR(MathFunctions::Tan(45), 1.0, 1e-15);
}

TEST(MathFunctionsTest, ModTruncatesTowardZeroAndNeverTraps)
{
    constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
    // A divisor of 0 gives the dividend back. The lowest value with -1 must be handled apart,
    // since its quotient overflows int32_t and the plain % is undefined there.
    const struct { int32_t p; int32_t q; int32_t out; } cases[] = {
        {7, 3, 1}, {-7, 3, -1}, {7, -3, 1}, {-7, -3, -1}, {7, 0, 7}, {0, 5, 0},
        {lowest, -1, 0}, {lowest, 0, lowest}, {lowest, 3, -2}, {2147483647, 2, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MathFunctions::Mod(c.p, c.q), c.out) << c.p << " " << c.q;
}

TEST(MathFunctionsTest, ModulusKnownAheadAgreesWithMod)
{
    constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int32_t highest = std::numeric_limits<int32_t>::max();
    const int32_t divisors[] = {1, -1, 2, 3, -3, 7, 10, 60, 1000, 65537, -65537, highest, lowest, lowest + 1, 0};
    const int32_t dividends[] = {0, 1, -1, 2, 5, -5, 59, 60, 61, -61, 65536, 65537, -131074, 1000000007,
                                 highest, highest - 1, lowest, lowest + 1};
    for (const int32_t q : divisors) {
        // One Modulus is made for a divisor and then serves all the dividends. It must match Mod
        // at the edges too: 0, 1, -1 and both ends of the range.
        const MathFunctions::Modulus modulus(q);
        for (const int32_t p : dividends)
            EXPECT_EQ(modulus.of(p), MathFunctions::Mod(p, q)) << p << " " << q;
    }
}
