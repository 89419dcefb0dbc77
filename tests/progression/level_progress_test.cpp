/*
 * Follows LevelManager from earned XP to completed levels. EarnXP adds the multipliers' shares,
 * then takes off one threshold per pass; a pass grants a talent point and clears the per-level
 * counters, and below the top it also raises the level, signals the completion and sends an
 * analytics event. The fixture loads a manager with a talent tree and records its signals, so
 * tests can compare their order and number. At the top level the passes go on without a new level
 * or event. Other cases cover the curve itself, loading with enough XP, sums at the int limit and
 * a failed event.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "customisation/talent_tree.h"
#include "engine/store/preference_store.h"
#include "foundation/advanced_parameter.h"
#include "progression/level_manager.h"
#include "tests/support/headless.h"

namespace {

using Zorv::Microbes::Talents::TalentTree;
using Zorv::Player::Progress::LevelManager;

// A loaded manager with a talent tree, its signals recorded.
class LevelProgress : public testsupport::HeadlessTest {
protected:
    // The tree is attached before loading, because OnEnable works with it. The listeners come
    // after, so signals sent during the load are not in the records.
    void SetUp() override {
        levels.talentTree = &tree;
        levels.OnEnable();
        levels.OnLevelChanged.AddListener([this](int level) { changed.push_back(level); });
        levels.OnLevelComplited.AddListener([this](int level) { completed.push_back(level); });
        levels.OnXPChanged.AddListener([this](float xp) { xpChanges.push_back(xp); });
    }
    size_t LevelEvents() { return analytics().Named("level_complete").size(); }
    // XP taken off by each pass at the top level, where the next level is the top level itself.
    int TopThreshold() const { return levels.levels[LevelManager::kTopLevel].xp; }

    TalentTree tree;
    LevelManager levels;
    std::vector<int> changed, completed;
    std::vector<float> xpChanges;
};

TEST_F(LevelProgress, TheCurveIsComputedInSinglePrecisionWithABudgetFrom4To35) {
    const auto curve = LevelManager::Curve();
    const int expected[] = {0, 45, 112, 205, 331};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(curve[static_cast<size_t>(k)].xp, expected[k]) << "level " << k;
    // Pins the float arithmetic: moving the calculation to double would shift this threshold by
    // one and change when players level up.
    EXPECT_EQ(curve[27].xp, 83816) << "double precision would give 83815";
    EXPECT_EQ(curve[31].xp, 181851);
    // The budget grows by one per level, from 0 + 4 = 4 to 31 + 4 = 35.
    for (int k = 0; k < LevelManager::kLevelCount; ++k) EXPECT_EQ(curve[static_cast<size_t>(k)].dna, k + 4);
}

TEST_F(LevelProgress, ANewPlayerLevelsUpOnceWith45XPAndNothingLeftOver) {
    EXPECT_TRUE(levels.firstStart);
    EXPECT_EQ(levels.LevelID(), 0);
    // The return value is the XP gained, multipliers included, and not what is left: it is 45 here
    // while Xp() is back at 0.
    EXPECT_EQ(levels.EarnXP(45), 45);
    EXPECT_EQ(levels.LevelID(), 1);
    EXPECT_EQ(levels.Xp(), 0);
    EXPECT_EQ(completed, std::vector<int>{1});
    ASSERT_EQ(LevelEvents(), 1u);
    EXPECT_EQ(analytics().Named("level_complete")[0].levelIndex, 1);
    EXPECT_TRUE(log().Contains("Send level completing data"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerLevel"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerXP"), 0);
    EXPECT_EQ(tree.Points(), 1) << "a level-up grants a talent point";
}

TEST_F(LevelProgress, OneLargeGainRunsSeveralLevelUpsAndAnnouncesTheRestOnce) {
    // The gain is 167: 167 - 45 = 122 completes level 1, 122 - 112 = 10 completes level 2, and 10
    // is below the next threshold of 205.
    levels.EarnXP(45 + 112 + 10);
    EXPECT_EQ(levels.LevelID(), 2);
    EXPECT_EQ(levels.Xp(), 10);
    EXPECT_EQ(changed, (std::vector<int>{1, 2}));
    EXPECT_EQ(completed, (std::vector<int>{1, 2}));
    // One signal with the final remainder; the values between the passes are not announced.
    EXPECT_EQ(xpChanges, std::vector<float>{10.0f});
    EXPECT_EQ(LevelEvents(), 2u);
    EXPECT_EQ(tree.Points(), 2);
    EXPECT_EQ(analytics().Named("level_abilities").size(), 2u) << "the tree reports every level too";
}

TEST_F(LevelProgress, EnabledMultipliersAddTheirTruncatedShare) {
    auto boost = std::make_shared<ValueMultiplier>();
    boost->multiplier = 0.5f;
    auto off = std::make_shared<ValueMultiplier>();
    off->multiplier = 2.0f;
    off->enableMultiplier = false;
    levels.AddXpMultiplier(boost);
    levels.AddXpMultiplier(off);
    // The enabled 0.5 adds 5 to the 10. The disabled 2.0 would have added another 20.
    EXPECT_EQ(levels.EarnXP(10), 15);
    EXPECT_EQ(levels.Xp(), 15);
    levels.RemoveXpMultiplier(boost);
    EXPECT_EQ(levels.EarnXP(10), 10);
}

TEST_F(LevelProgress, MultipliersAddedBeforeTheLoadAreDropped) {
    LevelManager fresh;
    auto early = std::make_shared<ValueMultiplier>();
    early->multiplier = 1.0f;
    // If the load kept this multiplier, the last line of the test would earn 20 and not 10.
    fresh.AddXpMultiplier(early);
    int initialized = 0;
    fresh.OnInitialized.AddListener([&initialized] { ++initialized; });
    fresh.OnEnable();
    EXPECT_TRUE(fresh.Initialized());
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(fresh.EarnXP(10), 10);
}

TEST_F(LevelProgress, AtTheTopEachPassTakesTheThresholdOffAndGrantsAPointWithoutAnEvent) {
    levels.SetLevelID(LevelManager::kTopLevel);
    levels.SetDeaths(4);
    // Removes anything recorded while the level was being set, so that the check below is about
    // EarnXP alone.
    completed.clear();
    const int pointsBefore = tree.Points();
    // With a threshold of 181851 this earns 363707 XP, enough for two passes with 5 left over.
    levels.EarnXP(2 * TopThreshold() + 5);
    EXPECT_EQ(levels.LevelID(), 31);
    EXPECT_TRUE(levels.IsMaxLeveL());
    EXPECT_EQ(levels.Xp(), 5);
    EXPECT_EQ(tree.Points(), pointsBefore + 2) << "one point per pass";
    EXPECT_EQ(levels.Deaths(), 0) << "a pass clears the level's counters";
    EXPECT_TRUE(completed.empty()) << "no level is completed at the top";
    EXPECT_EQ(LevelEvents(), 0u);
}

TEST_F(LevelProgress, TheCurrentAndNextLevelsStopAtTheTop) {
    levels.SetLevelID(5);
    EXPECT_EQ(levels.Level().xp, levels.levels[5].xp);
    EXPECT_EQ(levels.NextLevel().xp, levels.levels[6].xp);
    EXPECT_FALSE(levels.IsMaxLeveL());
    levels.SetLevelID(LevelManager::kTopLevel);
    // At the top there is no entry after the current one, so the top level is returned again and
    // the array is not read past its end.
    EXPECT_EQ(levels.NextLevel().xp, TopThreshold());
}

TEST_F(LevelProgress, ALevelUpClearsThePerLevelCountersAndKeepsTheLifetimeOnes) {
    levels.Die();
    levels.Die();
    EXPECT_EQ(levels.Deaths(), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerDeathsPerLevel"), 2);
    EXPECT_EQ(log().Count("Deaths increased"), 2u);
    levels.SetBR_Games(3);
    levels.SetBR_Top1Ranks(1);
    levels.SetBR_Kills(7);
    levels.SetBR_RankSum(9);
    levels.SetSpentTime(61.5f);
    // Earned plasma is the one value set here that belongs to the lifetime totals, so it must
    // survive the level-up.
    levels.SetEarnedPlasma(40);
    levels.EarnXP(45);
    EXPECT_EQ(levels.Deaths(), 0);
    EXPECT_EQ(levels.BR_Games(), 0);
    EXPECT_EQ(levels.BR_Top1Ranks(), 0);
    EXPECT_EQ(levels.BR_Kills(), 0);
    EXPECT_EQ(levels.BR_RankSum(), 0);
    EXPECT_EQ(levels.SpentTime(), 0.0f);
    // The default of -1 would show through if the key had been removed; the reset has to store a
    // real zero.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerBR_Kills", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("PlayerSpentTime", -1.0f), 0.0f);
    EXPECT_EQ(levels.EarnedPlasma(), 40);
}

TEST_F(LevelProgress, AStoredXPAtTheThresholdLevelsUpAtLoad) {
    // The fixture's manager is already loaded, so a second one reads this value. Its load runs the
    // same passes as EarnXP: 50 - 45 leaves 5 at level 1. It has no talent tree, and the level-up
    // works without one.
    engine::PlayerPrefs::SetInt("PlayerXP", 50);
    LevelManager loaded;
    loaded.OnEnable();
    EXPECT_EQ(loaded.LevelID(), 1);
    EXPECT_EQ(loaded.Xp(), 5);
}

TEST_F(LevelProgress, StoredCountersAtTheTopOfTheIntRangeHoldThere) {
    constexpr int kMax = std::numeric_limits<int>::max();
    engine::PlayerPrefs::SetInt("PlayerDeathsPerLevel", kMax);
    LevelManager loaded;
    loaded.OnEnable();
    // One more death at the int maximum must stay there and not wrap round to a negative count.
    loaded.Die();
    EXPECT_EQ(loaded.Deaths(), kMax);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerDeathsPerLevel"), kMax);

    loaded.SetLevelID(LevelManager::kLevelCount - 1);
    // One XP short of the threshold, so adding the int maximum would overflow without a limit.
    // Held at 2147483647, the sum takes 11809 passes of 181851 and ends at 5188, which lies inside
    // the bounds checked below.
    loaded.SetXp(loaded.levels[31].xp - 1);
    loaded.EarnXP(kMax);
    EXPECT_EQ(loaded.LevelID(), 31);
    EXPECT_GE(loaded.Xp(), 0);
    EXPECT_LT(loaded.Xp(), loaded.levels[31].xp)
        << "the held sum is passed through the top level as any other";
}

TEST_F(LevelProgress, AFailedLevelEventIsLoggedAndTheLevelUpGoesOn) {
    // Makes the next analytics event fail, which is the one sent by this level-up. The level, the
    // signal and the talent point must not depend on it being sent.
    analytics().failNext = 1;
    levels.EarnXP(45);
    EXPECT_EQ(levels.LevelID(), 1);
    EXPECT_EQ(completed, std::vector<int>{1});
    EXPECT_EQ(tree.Points(), 1);
    EXPECT_TRUE(log().Contains("Analytics event level_complete was not sent")) << log().Joined();
}

}  // namespace
