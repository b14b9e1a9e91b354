/*
 * Tests a quick check that may rule a name out before a real lookup: an added name must pass in
 * any ASCII case, and an empty or cleared filter passes nothing.
 */
#include "script/text/namefilter.h"

#include <gtest/gtest.h>

TEST(NameFilterTest, PassesEveryNameOfTheSetInAnyCaseAndRulesOutOthers)
{
    NameFilter filter;
    EXPECT_FALSE(filter.mayHold("score"));
    EXPECT_FALSE(filter.mayHold(""));
    for (const char* name : {"Score", "hits$", "_tmp", "\xC3\xA9t\xC3\xA9", "a_name_longer_than_sixty_four_bytes_"
                                                                         "_so_that_its_length_bit_is_shared"})
        filter.add(name);
    // The long name has 69 bytes, beyond the 64 bits of a length mask, and must still pass. The
    // accented letters are the same bytes on both sides.
    const struct {
        const char* name;
        bool passes;
    } cases[] = {
        {"SCORE", true},
        {"score", true},
        {"HITS$", true},
        {"_TMP", true},
        {"\xC3\xA9t\xC3\xA9", true},
        {"A_NAME_LONGER_THAN_SIXTY_FOUR_BYTES__SO_THAT_ITS_LENGTH_BIT_IS_SHARED", true},
        {"total", false}, // a length the set has, a first letter it lacks
        {"sc", false},    // a first letter the set has, a length it lacks
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filter.mayHold(c.name), c.passes) << c.name;
    filter.clear();
    EXPECT_FALSE(filter.mayHold("Score"));
}
