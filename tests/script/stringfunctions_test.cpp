/*
 * Pins the numbers that string function names map to, and the kind of argument a function takes at
 * a position when called with a given number of arguments.
 */
#include "script/words/stringfunctions.h"

#include <gtest/gtest.h>

TEST(StringFunctionsTest, NamesFindTheirNumbersInAnyCase)
{
    // Functions with and without parameters are numbered apart: 0 is STR$ in one lookup and
    // WINDOWTITLE$ in the other. A miss is -1, also for a name with a blank in front or one that
    // belongs to the other lookup.
    EXPECT_EQ(StringFunctions::StrFnParamsToNum("STR$"), 0);
    EXPECT_EQ(StringFunctions::StrFnParamsToNum("mid$"), 3);
    EXPECT_EQ(StringFunctions::StrFnParamsToNum("SocketGroupListen$"), 21);
    EXPECT_EQ(StringFunctions::StrFnParamsToNum("KEY$"), -1);
    EXPECT_EQ(StringFunctions::StrFnParamsToNum(" STR$"), -1);
    EXPECT_EQ(StringFunctions::StrFnNoParamsToNum("WINDOWTITLE$"), 0);
    EXPECT_EQ(StringFunctions::StrFnNoParamsToNum("key$"), 14);
    EXPECT_EQ(StringFunctions::StrFnNoParamsToNum("INPUT$"), 15);
    EXPECT_EQ(StringFunctions::StrFnNoParamsToNum("MID$"), -1);
}

TEST(StringFunctionsTest, SignaturesAcceptOnlyTheCountsOfTheirRows)
{
    struct Case {
        uint32_t function;
        uint32_t count;
        std::vector<int32_t> kinds; // per position; all 0 when refused
    };
    // The count decides as much as the position. MID$ takes two or three arguments, so position 0
    // is of kind 2 with either, but with one or four arguments it reads 0, as do the other
    // positions.
    const Case cases[] = {
        {3, 2, {2, 1}},          // MID$
        {3, 3, {2, 1, 1}},
        {3, 1, {0}},
        {3, 4, {0, 0, 0, 0}},
        {10, 1, {2}},            // PROMPT$
        {10, 2, {2, 1}},
        {10, 3, {0, 0, 0}},
        {21, 3, {1, 1, 1}},      // SOCKETGROUPLISTEN$
        {21, 4, {1, 1, 1, 1}},
        {21, 2, {0, 0}},
        {11, 3, {2, 2, 1}},      // NTHFIELD$
        {0, 2, {0, 0}},          // STR$
        {22, 1, {0}},
    };
    for (const Case& c : cases) {
        for (uint32_t position = 0; position < c.count; ++position) {
            EXPECT_EQ(StringFunctions::GetNthParamTypeStrFn(c.function, position, c.count), c.kinds[position])
                << c.function << " " << position << "/" << c.count;
        }
    }
}
