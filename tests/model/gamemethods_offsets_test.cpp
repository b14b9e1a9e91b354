/*
 * Checks the width and height offsets of window size codes from a table, at both ends of the
 * int32_t range too.
 */
#include "model/project/gamemethods.h"

#include <gtest/gtest.h>

TEST(WindowSizeOffsets, EachCodeGivesItsOffsetsAndOtherCodesNone)
{
    struct Case {
        int32_t code;
        int32_t width;
        int32_t height;
    };
    // Codes outside 0 to 9 give 0 for both, the same as code 1.
    const Case cases[] = {
        {0, -21, -66}, {1, 0, 0},       {2, 44, 24},      {3, 125, 70},     {4, 45, 119},
        {5, 125, 239}, {6, 237, 407},   {7, 45, 39},      {8, 125, 139},    {9, 237, 279},
        {-1, 0, 0},    {10, 0, 0},      {INT32_MIN, 0, 0}, {INT32_MAX, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(GameMethods::GetWidthOffset(c.code), c.width);
        EXPECT_EQ(GameMethods::GetHeightOffset(c.code), c.height);
    }
}
