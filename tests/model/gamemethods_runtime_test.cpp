/*
 * Checks three small helpers: the text form of a number, the measured width of text and the number
 * for a truth value. The number cases run as one parameterised test, so each row passes or fails
 * alone.
 */
#include "model/project/gamemethods.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

struct GoodStrCase {
    double value;
    const char* text;
};

class GoodStrTest : public ::testing::TestWithParam<GoodStrCase> {};

TEST_P(GoodStrTest, WholeNumbersWithin32BitsHaveNoDecimals)
{
    EXPECT_EQ(GameMethods::GoodStr(GetParam().value), QByteArray(GetParam().text));
}

// Negative zero must lose its sign. The general form keeps ten digits for 2147483648, yet fewer
// than 17, since 0.1 + 0.2 is 0.30000000000000004 and must print as 0.3.
INSTANTIATE_TEST_SUITE_P(Numbers, GoodStrTest,
                         ::testing::Values(GoodStrCase{5, "5"}, GoodStrCase{-12, "-12"}, GoodStrCase{0, "0"},
                                           GoodStrCase{-0.0, "0"}, GoodStrCase{2147483647.0, "2147483647"},
                                           GoodStrCase{-2147483648.0, "-2147483648"},
                                           // Beyond 32 bits and fractions take the general form.
                                           GoodStrCase{2147483648.0, "2147483648"}, GoodStrCase{3e9, "3000000000"},
                                           GoodStrCase{2.5, "2.5"}, GoodStrCase{-0.125, "-0.125"},
                                           GoodStrCase{0.1 + 0.2, "0.3"}, GoodStrCase{1e20, "1e+20"},
                                           GoodStrCase{1.5e-7, "1.5e-07"}));

TEST(StringWidth, EmptyTextIsZeroAndWidthGrowsWithTextAndSize)
{
    EXPECT_EQ(GameMethods::StringWidth(QString(), QStringLiteral("System"), 12), 0);
    const int32_t one = GameMethods::StringWidth(QStringLiteral("W"), QStringLiteral("Geneva"), 12);
    const int32_t two = GameMethods::StringWidth(QStringLiteral("WW"), QStringLiteral("Geneva"), 12);
    const int32_t large = GameMethods::StringWidth(QStringLiteral("WW"), QStringLiteral("Geneva"), 36);
    EXPECT_GT(one, 0);
    EXPECT_GT(two, one);
    // Three times the size should give about three times the width; asking only for more than
    // double leaves room for rounding.
    EXPECT_GT(large, two * 2);
}

TEST(BooleanToInt, TrueIsOneFalseIsZero)
{
    EXPECT_EQ(GameMethods::BooleanToInt(true), 1);
    EXPECT_EQ(GameMethods::BooleanToInt(false), 0);
}

} // namespace
