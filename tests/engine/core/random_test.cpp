/*
 * Checks the ranges, the repeatability and the circle sampling of Random, either with fixed seeds
 * or with a scripted source that supplies the extreme draws a seeded run would hardly ever hit.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"

namespace {

using engine::Random;

class RandomSource : public ::testing::Test {
protected:
    // Random is used through static functions, so a seed set by one test would otherwise carry
    // over into the next.
    void TearDown() override { Random::InitState(1); }
};

TEST_F(RandomSource, IntRangesExcludeTheTop) {
    Random::InitState(7);
    bool sawBottom = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawBottom = sawBottom || v == 3;
    }
    EXPECT_TRUE(sawBottom);
    // An empty range and a reversed one both return the bottom value.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST_F(RandomSource, ExtremeDrawsStayInRange) {
    auto scripted = std::make_unique<engine::ScriptedRandomSource>();
    scripted->Push(1.0);
    scripted->Push(0.0);
    scripted->Push(1.0);
    scripted->Push(0.0);
    // The draws are used in the order they were pushed. For the range 0 to 4 a draw of 1 scales to
    // 4, which has to be brought down to 3.
    Random::SetSource(std::move(scripted));
    EXPECT_EQ(Random::Range(0, 4), 3) << "a draw of exactly 1 must stay below the top";
    EXPECT_EQ(Random::Range(0, 4), 0);
    EXPECT_FLOAT_EQ(Random::Range(2.0f, 5.0f), 5.0f) << "float ranges include the top";
    EXPECT_FLOAT_EQ(Random::Range(2.0f, 5.0f), 2.0f);
}

TEST_F(RandomSource, SeededSequencesRepeat) {
    Random::InitState(99);
    std::vector<float> first;
    for (int i = 0; i < 16; ++i) first.push_back(Random::value());
    Random::InitState(99);
    // Exact equality is right here, since the same seed must repeat the same values.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(Random::value(), first[static_cast<size_t>(i)]);
    Random::InitState(100);
    EXPECT_NE(Random::value(), first[0]);
}

TEST_F(RandomSource, InsideUnitCircle) {
    Random::InitState(3);
    for (int i = 0; i < 500; ++i) EXPECT_LE(Random::insideUnitCircle().magnitude(), 1.0f + 1e-5f);
}

}  // namespace
