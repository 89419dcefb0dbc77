/*
 * Checks a pass of prize tiers: how it loads, pays, advances and resets. The current tier and the
 * pool draws are stored separately, under Pass/Current and Pass/Items, and OnEnable reads them, so
 * the tests write to the store first. The draws are saved as one number per tier, with 0 standing
 * at the tiers that have a fixed prize. Since a draw is random, the tests read the drawn entry
 * back and compare the tier and the store with it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/store/preference_store.h"
#include "progression/reward_item.h"
#include "progression/reward_pass.h"
#include "progression/reward_pool.h"
#include "tests/progression/reward_pass_fixture.h"

namespace {

using namespace Zorv::Player::Rewards;

using RewardPasses = rewardtest::PassTest;

TEST_F(RewardPasses, TheStoredRecordKeepsItsForm) {
    RewardPassItemsContainer container{{0, 2, 1}};
    EXPECT_EQ(container.ToJson(), R"({"rewardPassItemsIDS":[0,2,1]})");
    auto read = RewardPassItemsContainer::FromJson(R"({"rewardPassItemsIDS":[0,2,1]})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->RewardPassItemsIDS(), (std::vector<int>{0, 2, 1}));
}

// A record is taken whole or not at all: one text or fraction among the numbers refuses it, as
// does a missing key or text that breaks off.
TEST_F(RewardPasses, RecordsThatAreNotTheContainerAreRefused) {
    for (const char* text :
         {"", "{}", "[1]", R"({"a":1})", R"({"rewardPassItemsIDS":3})", R"({"rewardPassItemsIDS":[1,"x"]})",
          R"({"rewardPassItemsIDS":[1.5]})", "{\"rew"})
        EXPECT_FALSE(RewardPassItemsContainer::FromJson(text)) << text;
}

// Without a stored record the pool tier does not draw yet; it shows its listed prize, items[1].
TEST_F(RewardPasses, AFreshPassStartsAtTierZeroWithTheListedPrizes) {
    pass.OnEnable();
    EXPECT_EQ(pass.CurrentItemID(), 0);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Tier(i), items[i].get());
}

// The third claim moves the pass to 3, one past the last tier. The fourth finds no tier there, so
// it pays and announces nothing.
TEST_F(RewardPasses, ClaimsPayEachTierInTurnAndStopAtTheTop) {
    pass.OnEnable();
    std::vector<int> announced;
    pass.OnCurrentItemChanged.AddListener([&](int id) { announced.push_back(id); });
    for (int i = 0; i < 4; ++i) pass.RewardCurrent();
    EXPECT_EQ(paid, (std::vector<RewardItem*>{items[0].get(), items[1].get(), items[2].get()}));
    EXPECT_EQ(announced, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Pass/Current"), 3);
}

TEST_F(RewardPasses, AResetRedrawsThePoolTiersAndStoresTheDraws) {
    pass.OnEnable();
    pass.Increase();
    pass.ResetAll();
    EXPECT_EQ(pass.CurrentItemID(), 0);
    const int drawn = pass.rewardPassItems[1].PoolItemID();
    EXPECT_EQ(Tier(1), pool.GetItem(drawn));
    EXPECT_EQ(Tier(0), items[0].get());
    EXPECT_EQ(engine::PlayerPrefs::GetString("Pass/Items"),
              (RewardPassItemsContainer{{0, drawn, 0}}.ToJson()));
}

// The 2 in the middle is an entry of the pool, not of the pass: the pool holds items 3 to 5, so
// entry 2 is items[5].
TEST_F(RewardPasses, ALoadRestoresTheTierAndTheStoredDraws) {
    engine::PlayerPrefs::SetInt("Pass/Current", 2);
    engine::PlayerPrefs::SetString("Pass/Items", R"({"rewardPassItemsIDS":[0,2,0]})");
    pass.OnEnable();
    EXPECT_EQ(pass.CurrentItemID(), 2);
    EXPECT_EQ(Tier(1), items[5].get());
    EXPECT_EQ(Tier(0), items[0].get());
}

TEST_F(RewardPasses, AnUnreadableRecordLeavesTheListedPrizesUntilTheNextReset) {
    engine::PlayerPrefs::SetString("Pass/Items", "{\"rewardPassItemsIDS\":");
    pass.OnEnable();
    EXPECT_EQ(Tier(1), items[1].get());
    EXPECT_TRUE(log().Contains("Pass/Items"));
}

// The pool has entries 0 to 2, so 7 cannot be used. The new draw is written back at once, so that
// the next load finds a valid entry.
TEST_F(RewardPasses, AStoredDrawOutsideItsPoolIsDrawnAgainLoggedAndStored) {
    engine::PlayerPrefs::SetString("Pass/Items", R"({"rewardPassItemsIDS":[0,7,0]})");
    pass.OnEnable();
    const int drawn = pass.rewardPassItems[1].PoolItemID();
    ASSERT_TRUE(pool.Contains(drawn));
    EXPECT_EQ(Tier(1), pool.GetItem(drawn));
    EXPECT_TRUE(log().Contains("Pass/Items: tier 1 names entry 7"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("Pass/Items"),
              (RewardPassItemsContainer{{0, drawn, 0}}.ToJson()));
}

// With nothing to draw from, the reset must leave the tier's prize as it was and the entry at 0.
TEST_F(RewardPasses, AnEmptyPoolDrawsNothingAndTheTierKeepsItsPrize) {
    pool.rewardPoolItems.clear();
    pass.OnEnable();
    pass.ResetItems();
    EXPECT_EQ(Tier(1), items[1].get());
    EXPECT_EQ(pass.rewardPassItems[1].PoolItemID(), 0);
}

}  // namespace
