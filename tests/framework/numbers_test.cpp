#include "framework/core/numbers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(NumbersTest, ToInt32TruncatesAndSaturates)
{
    const struct { double in; qint32 out; } cases[] = {
        {0.0, 0}, {1.9, 1}, {-1.9, -1}, {2147483647.0, 2147483647}, {2147483647.9, 2147483647},
        {2147483648.0, 2147483647}, {-2147483648.9, -2147483647 - 1}, {-2147483649.0, -2147483647 - 1},
        {3e9, 2147483647},
        {-2147483648.0, -2147483647 - 1}, {-1e12, -2147483647 - 1}, {std::nan(""), 0},
        {std::numeric_limits<double>::infinity(), 2147483647},
        {-std::numeric_limits<double>::infinity(), -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Numbers::toInt32(c.in), c.out) << c.in;
}

TEST(NumbersTest, ToUInt32ClampsAtZero)
{
    EXPECT_EQ(Numbers::toUInt32(-5.0), 0u);
    EXPECT_EQ(Numbers::toUInt32(4294967295.9), 4294967295u);
    EXPECT_EQ(Numbers::toUInt32(7.7), 7u);
}
