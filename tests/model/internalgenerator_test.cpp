#include "model/files/internalgenerator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint32_t> firstWords(std::vector<uint32_t> key, int count)
{
    InternalGenerator generator(key);
    std::vector<uint32_t> words;
    for (int i = 0; i < count; ++i)
        words.push_back(generator.RandInt32());
    return words;
}

} // namespace

// Reference values from an independent MT19937 with the longer second seeding pass.
TEST(InternalGeneratorTest, WordsForSpriteSeeds)
{
    struct Case {
        uint32_t seed;
        std::vector<uint32_t> words;
    };
    const Case cases[] = {
        {0, {3626764237u, 2429195818u, 3255389356u, 3823568514u, 1806341205u}},
        {1, {577090037u, 507975755u, 2633595869u, 3445702192u, 3280387012u}},
        {12345, {1789368711u, 3149992647u, 1183998791u, 3522623596u, 3544234957u}},
        {65535, {159113994u, 602021445u, 3626397163u, 1172139504u, 1891688200u}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstWords({c.seed}, 5), c.words) << "seed " << c.seed;
}

TEST(InternalGeneratorTest, RefillsTheStateAfter624Words)
{
    const std::vector<uint32_t> words = firstWords({12345}, 1000);
    EXPECT_EQ(words[999], 554010699u);
}

// The reference init_by_array({0x123, 0x234, 0x345, 0x456}) gives 1067595299,
// 955945823, 477289528: the extra seeding step changes exactly one state word.
TEST(InternalGeneratorTest, DiffersFromTheReferenceSeeding)
{
    EXPECT_EQ(firstWords({0x123, 0x234, 0x345, 0x456}, 3),
              (std::vector<uint32_t>{1067595299u, 1437477411u, 477289528u}));
}

TEST(InternalGeneratorTest, AnEmptyKeyActsAsZero)
{
    EXPECT_EQ(firstWords({}, 3), firstWords({0}, 3));
}

TEST(InternalGeneratorTest, RealsAndRangesFollowTheWords)
{
    const uint32_t key[] = {0};
    InternalGenerator generator(key);
    EXPECT_DOUBLE_EQ(generator.RandReal3(), (3626764237.0 + 0.5) / 4294967296.0);

    InternalGenerator ranged(key);
    std::vector<uint32_t> draws;
    for (int i = 0; i < 10; ++i)
        draws.push_back(ranged.RandUpTo(100));
    EXPECT_EQ(draws, (std::vector<uint32_t>{84, 56, 75, 89, 42, 4, 25, 96, 51, 48}));
}

TEST(InternalGeneratorTest, RandUpToStaysBelowItsBound)
{
    const uint32_t key[] = {777};
    InternalGenerator generator(key);
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(generator.RandUpTo(0), 0u);
        EXPECT_EQ(generator.RandUpTo(1), 0u);
        EXPECT_LT(generator.RandUpTo(2), 2u);
        EXPECT_LT(generator.RandUpTo(0xFFFFFFFFu), 0xFFFFFFFFu);
    }
}
