/*
 * Checks how a weighted pool picks a reward item, both over many random draws and with scripted
 * ones at the borders between entries. It also covers an empty pool, indices outside the pool and
 * the signals a reward item raises. The fixture owns the items and gives the pool plain pointers
 * to them, in the same order, so that a drawn index can be compared with the item at that index.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "progression/reward_item.h"
#include "progression/reward_pool.h"
#include "tests/support/headless.h"

namespace {

using Zorv::Player::Rewards::RewardItem;
using Zorv::Player::Rewards::RewardPool;

// Each item is held by its own unique_ptr, so its address stays valid when the vector grows. The
// pool is declared after the items and is therefore destroyed before them.
class RewardPools : public testsupport::HeadlessTest {
protected:
    // Appends on each call. Indices in items and in the pool match as long as both start out
    // empty.
    RewardPool& PoolOf(std::vector<float> chances) {
        for (float chance : chances) {
            auto& item = items.emplace_back(std::make_unique<RewardItem>());
            pool.rewardPoolItems.push_back({item.get(), chance});
        }
        return pool;
    }
    // The next draws of the global source, as shares of the full range.
    engine::ScriptedRandomSource& Script() {
        auto source = std::make_unique<engine::ScriptedRandomSource>();
        // The plain pointer is taken before the source is moved away. It is good only while that
        // source stays installed.
        auto* script = source.get();
        engine::Random::SetSource(std::move(source));
        return *script;
    }

    std::vector<std::unique_ptr<RewardItem>> items;
    RewardPool pool;
};

TEST_F(RewardPools, TheHeaviestEntryIsDrawnInProportionToItsWeight) {
    PoolOf({1.0f, 1.0f, 2.0f});
    std::array<int, 3> counts{};
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        // Cleared for each draw, so a pointer left from the round before can't pass the
        // comparison.
        RewardItem* drawn = nullptr;
        const int index = pool.GetRandom(drawn);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        EXPECT_EQ(drawn, items[static_cast<size_t>(index)].get());
        ++counts[static_cast<size_t>(index)];
    }
    // Weights 1, 1 and 2 add up to 4, which gives shares of 0.25, 0.25 and 0.5. With 4000 draws
    // the standard deviation of a share is below 0.01, so 0.04 leaves ample room for chance.
    EXPECT_NEAR(counts[2] / static_cast<double>(kDraws), 0.5, 0.04);
    EXPECT_NEAR(counts[0] / static_cast<double>(kDraws), 0.25, 0.04);
}

TEST_F(RewardPools, ADrawAtEitherEndOfTheSumLandsOnTheFirstOrTheLastEntry) {
    PoolOf({1.0f, 1.0f, 2.0f});
    auto& script = Script();
    // The entries end at 1, 2 and 4. A share of 1.0 gives 4 and must still find the last entry,
    // and 0.0 gives the first. A value exactly on a border belongs to the entry that ends there.
    script.Push(1.0);
    script.Push(0.0);
    script.Push(0.5);  // 2 of 4: exactly the end of the second entry
    RewardItem* drawn = nullptr;
    EXPECT_EQ(pool.GetRandom(drawn), 2);
    EXPECT_EQ(drawn, items[2].get());
    EXPECT_EQ(pool.GetRandom(drawn), 0);
    EXPECT_EQ(pool.GetRandom(drawn), 1);
}

TEST_F(RewardPools, AnEmptyPoolDrawsNothing) {
    // Starts as a real item outside the pool, to prove that a failed draw overwrites it with null.
    RewardItem* drawn = items.emplace_back(std::make_unique<RewardItem>()).get();
    EXPECT_EQ(pool.GetRandom(drawn), RewardPool::kNone);
    EXPECT_EQ(drawn, nullptr);
}

TEST_F(RewardPools, AnEntryOutsideThePoolIsNoItem) {
    PoolOf({1.0f, 3.0f});
    EXPECT_EQ(pool.GetItem(1), items[1].get());
    EXPECT_EQ(pool.GetItem(2), nullptr);
    EXPECT_EQ(pool.GetItem(-1), nullptr);
}

TEST(RewardItems, ARewardAnnouncesTheItemThenItsQuantityWhenThereIsOne) {
    RewardItem item;
    std::vector<int> heard;
    // The value -1 stands for the right item and -2 for a wrong one, so one list checks the
    // pointer and the order together. A quantity of 0 leaves out the number signal.
    item.OnRewarded.AddListener([&](RewardItem* rewarded) { heard.push_back(rewarded == &item ? -1 : -2); });
    item.OnRewardedNumber.AddListener([&](int quantity) { heard.push_back(quantity); });
    item.quantity = 3;
    item.Reward();
    item.quantity = 0;
    item.Reward();
    EXPECT_EQ(heard, (std::vector<int>{-1, 3, -1}));
}

}  // namespace
