/*
 * Draws from seeded generators to check the ranges and that a seed fixes the sequence.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/runtime/Random.h"

namespace {

TEST(RandomTest, RangesIncludeBothEndsAndStayInside) {
    engine::Random random(7);
    std::set<int> inclusive;
    std::set<int> indices;
    bool plus = false;
    bool minus = false;
    // Many draws, so that both ends of the small integer ranges and both signs turn up. The fixed
    // seed makes the outcome repeatable.
    for (int i = 0; i < 5000; ++i) {
        float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        float range = random.Range(-2.0f, 3.0f);
        ASSERT_GE(range, -2.0f);
        ASSERT_LE(range, 3.0f);
        inclusive.insert(random.RangeInclusive(2, 5));
        indices.insert(random.Index(3));
        (random.Sign() > 0 ? plus : minus) = true;
    }
    EXPECT_EQ(inclusive, (std::set<int>{2, 3, 4, 5}));
    EXPECT_EQ(indices, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(plus && minus);
    // An empty range gives index 0 instead of failing, and equal ends give that one value.
    EXPECT_EQ(random.Index(0), 0);
    EXPECT_EQ(random.RangeInclusive(4, 4), 4);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    engine::Random a(42);
    engine::Random b(42);
    engine::Random c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        float x = a.Range(0, 100);
        EXPECT_EQ(x, b.Range(0, 100));
        // One different draw is enough, since two seeds may agree on single values.
        differs |= x != c.Range(0, 100);
    }
    EXPECT_TRUE(differs);
}

}  // namespace
