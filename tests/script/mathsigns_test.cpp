/*
 * Pins the codes 0 to 4 of the five math signs; text that is no single sign gives 0, the same as
 * plus.
 */
#include "script/words/mathsigns.h"

#include <gtest/gtest.h>

TEST(MathSignsTest, SignToNumGivesTheOperatorCodes)
{
    EXPECT_EQ(MathSigns::SignToNum("+"), 0);
    EXPECT_EQ(MathSigns::SignToNum("-"), 1);
    EXPECT_EQ(MathSigns::SignToNum("*"), 2);
    EXPECT_EQ(MathSigns::SignToNum("/"), 3);
    EXPECT_EQ(MathSigns::SignToNum("\\"), 4);
    EXPECT_EQ(MathSigns::SignToNum(""), 0);
    EXPECT_EQ(MathSigns::SignToNum("--"), 0);
    EXPECT_EQ(MathSigns::SignToNum("x"), 0);
}
