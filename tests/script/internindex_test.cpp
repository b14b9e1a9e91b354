/*
 * Tests a lookup from hash to entry index in which a predicate picks among entries with equal
 * hashes, and -1 means none.
 */
#include "script/words/internindex.h"

#include <gtest/gtest.h>

TEST(InternIndexTest, FindsEveryEntryByItsHashThroughGrowth)
{
    InternIndex index;
    // The predicate accepts anything, so -1 can only come from the hash being absent.
    EXPECT_EQ(index.find(5, [](uint32_t) { return true; }), -1);
    for (uint32_t i = 0; i < 1000; ++i)
        index.insert(i * 977, i);
    for (uint32_t i = 0; i < 1000; ++i)
        EXPECT_EQ(index.find(i * 977, [&](uint32_t candidate) { return candidate == i; }), int64_t(i));
    EXPECT_EQ(index.find(3, [](uint32_t) { return true; }), -1);

    // Hash 977 belonged to entry 1, which must not come back when the hash is reused for 4.
    index.clear();
    EXPECT_EQ(index.find(977, [](uint32_t) { return true; }), -1);
    index.insert(977, 4);
    EXPECT_EQ(index.find(977, [](uint32_t) { return true; }), 4);
}

// Entries of one hash are candidates in any order; the lowest accepted wins.
TEST(InternIndexTest, TheLowestAcceptedIndexOfAHashWins)
{
    InternIndex index;
    // Inserts from 299 down to 0, so the lowest index is never simply the first inserted.
    // Multiples of 3 share hash 42; the highest is 297, so asking for 298 or more finds nothing.
    for (uint32_t i = 300; i-- > 0;)
        index.insert(i % 3 == 0 ? 42 : i, i);
    const struct {
        uint32_t lowestAccepted;
        int64_t found;
    } cases[] = {{0, 0}, {1, 3}, {150, 150}, {298, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(index.find(42, [&](uint32_t candidate) { return candidate >= c.lowestAccepted; }), c.found)
            << c.lowestAccepted;
    }
}
