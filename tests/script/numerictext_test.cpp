/*
 * Tests the strict check for number text and the conversion to a double, which gives 0 for text
 * that is no number.
 */
#include "script/text/numerictext.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(NumericTextTest, AcceptsSignDigitsPointAndExponent)
{
    // Digits on one side of the point are enough.
    for (const char* text : {"5", "-5", "+5", "1.0", ".5", "5.", "1E-5", "2e+10", "0"})
        EXPECT_TRUE(NumericText::IsNumeric(text)) << text;
    // An exponent needs digits before and after its letter, and surrounding spaces are refused
    // too.
    for (const char* text : {"", "-", ".", "1E", "E5", "1e-", "1,5", " 5", "5 ", "0x10", "inf", "nan", "1.2.3", "--5"})
        EXPECT_FALSE(NumericText::IsNumeric(text)) << text;
}

TEST(NumericTextTest, ValReadsTheValueWithoutLocale)
{
    EXPECT_EQ(NumericText::Val("1.5"), 1.5);
    EXPECT_EQ(NumericText::Val("-2e3"), -2000.0);
    EXPECT_EQ(NumericText::Val(".25"), 0.25);
    EXPECT_EQ(NumericText::Val("abc"), 0.0);
    // Too large for a double, so the result is infinity rather than 0.
    EXPECT_TRUE(std::isinf(NumericText::Val("1e999")));
}

TEST(NumericTextTest, IntegersReadExactlyWithTheirSign)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"0", 0.0},
        {"+7", 7.0},
        {"-42", -42.0},
        {"123456789012345", 123456789012345.0},
        {"-999999999999999", -999999999999999.0},
        // Past 15 digits the nearest double: 2^53 + 1 rounds to 2^53.
        {"9007199254740993", 9007199254740992.0},
        {"00000000000000000001", 1.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumericText::Val(c.text), c.value) << c.text;
    // Zero and minus zero compare equal, so EXPECT_EQ could not tell them apart; the sign bit can.
    EXPECT_TRUE(std::signbit(NumericText::Val("-0")));
    EXPECT_FALSE(std::signbit(NumericText::Val("0")));
}
