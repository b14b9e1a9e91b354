#include "framework/core/textvalue.h"

#include <QString>
#include <cmath>

#include <gtest/gtest.h>

namespace {
struct ValCase {
    const char* text;
    double value;
};

class TextValueVal : public ::testing::TestWithParam<ValCase> {};

TEST_P(TextValueVal, ReadsTheNumberTheTextBeginsWith)
{
    EXPECT_DOUBLE_EQ(TextValue::Val(QString::fromUtf8(GetParam().text)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(TextValue, TextValueVal,
                         ::testing::Values(ValCase{"", 0}, ValCase{"abc", 0}, ValCase{"12", 12},
                                           ValCase{"  -4", -4}, ValCase{"+7", 7}, ValCase{"12abc", 12},
                                           ValCase{"1.5.3", 1.5}, ValCase{".5", 0.5}, ValCase{"-", 0},
                                           ValCase{"-.", 0}, ValCase{"2e3", 2000}, ValCase{"2e", 2},
                                           ValCase{"2e+", 2}, ValCase{"180 ", 180}, ValCase{"3,4", 3}));

TEST(TextValue, OverflowGivesAnInfinityNotZero)
{
    EXPECT_TRUE(std::isinf(TextValue::Val(u"1e999")));
}
}
