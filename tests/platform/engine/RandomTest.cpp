// The game's one random source: repeatable from a seed, and the ranges the game draws from.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/engine/Random.h"

namespace mi {
namespace {

// Checks a random source that keeps one shared state: InitState is called before the draws, so
// every run sees the same numbers. The int overload of Range leaves out its upper end, while the
// float overload and value() are only held to closed bounds.
TEST(RandomTest, ASeedRepeatsTheSequenceAndAnotherSeedDoesNot) {
    auto draw = [](uint32_t seed) {
        Random::InitState(seed);
        std::vector<float> values;
        for (int i = 0; i < 16; ++i) {
            values.push_back(static_cast<float>(Random::Range(0, 1000)));
            values.push_back(Random::Range(-1.0f, 1.0f));
        }
        return values;
    };
    EXPECT_EQ(draw(5), draw(5));
    EXPECT_NE(draw(5), draw(6));
}

TEST(RandomTest, WholeNumbersReachBothEndsButNeverTheExclusiveTop) {
    Random::InitState(1);
    std::set<int> seen;
    // Five values are possible, so 2000 draws are ample to hit each one, and the fixed seed keeps
    // the outcome the same on every run.
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(-2, 3));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // An empty or upside-down range gives its first end.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, 1), 4);
}

TEST(RandomTest, FloatsStayWithinTheirRange) {
    Random::InitState(2);
    // The extremes start at the opposite ends, so draws between 0 and 1 can only pull them
    // outwards.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float r = Random::Range(-3.0f, -1.0f);
        ASSERT_GE(r, -3.0f);
        ASSERT_LE(r, -1.0f);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(Random::Range(2.5f, 1.0f), 2.5f);
}

}  // namespace
}  // namespace mi
