#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/store/preference_store.h"
#include "foundation/advanced_parameter.h"
#include "progression/level_manager.h"
#include "tests/support/headless.h"

namespace {

using Zorv::Player::Progress::LevelManager;

class LevelProgress : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        levels.OnEnable();
        levels.OnLevelChanged.AddListener([this](int level) { changed.push_back(level); });
        levels.OnLevelComplited.AddListener([this](int level) { completed.push_back(level); });
        levels.OnXPChanged.AddListener([this](float xp) { xpChanges.push_back(xp); });
    }
    LevelManager levels;
    std::vector<int> changed, completed;
    std::vector<float> xpChanges;
};

TEST_F(LevelProgress, TheCurveStartsAt0_45_112_205_331AndTheBudgetAt4) {
    const auto curve = LevelManager::Curve();
    const int expected[] = {0, 45, 112, 205, 331};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(curve[static_cast<size_t>(k)].xp, expected[k]) << "level " << k;
    EXPECT_EQ(curve[0].dna, 4);
    EXPECT_EQ(curve[31].dna, 35);
}

TEST_F(LevelProgress, EarningTheThresholdLevelsUpWithNothingLeftOver) {
    EXPECT_EQ(levels.EarnXP(45), 45);
    EXPECT_EQ(levels.LevelID(), 1);
    EXPECT_EQ(levels.Xp(), 0);
    EXPECT_EQ(completed, std::vector<int>{1});
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerLevel"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerXP"), 0);
}

TEST_F(LevelProgress, OneLargeGainRunsSeveralLevelUpsAndAnnouncesTheRestOnce) {
    levels.EarnXP(45 + 112 + 10);
    EXPECT_EQ(levels.LevelID(), 2);
    EXPECT_EQ(levels.Xp(), 10);
    EXPECT_EQ(changed, (std::vector<int>{1, 2}));
    EXPECT_EQ(completed, (std::vector<int>{1, 2}));
    EXPECT_EQ(xpChanges, std::vector<float>{10.0f});
}

TEST_F(LevelProgress, EnabledMultipliersAddTheirTruncatedShare) {
    auto boost = std::make_shared<ValueMultiplier>();
    boost->multiplier = 0.5f;
    auto off = std::make_shared<ValueMultiplier>();
    off->multiplier = 2.0f;
    off->enableMultiplier = false;
    levels.multipliers = {boost, off};
    EXPECT_EQ(levels.EarnXP(10), 15);
    EXPECT_EQ(levels.Xp(), 15);
}

TEST_F(LevelProgress, TheTopLevelStaysAndEachPassTakesTheThresholdOff) {
    levels.SetLevelID(31);
    completed.clear();
    const int top = levels.levels[31].xp;
    levels.EarnXP(top + 5);
    EXPECT_EQ(levels.LevelID(), 31);
    EXPECT_EQ(levels.Xp(), 5);
    EXPECT_TRUE(completed.empty()) << "no level is completed at the top";
}

TEST_F(LevelProgress, DeathsAreCountedStoredAndClearedByALevelUp) {
    levels.Die();
    levels.Die();
    EXPECT_EQ(levels.Deaths(), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerDeathsPerLevel"), 2);
    EXPECT_EQ(log().Count("Deaths increased"), 2u);
    levels.EarnXP(45);
    EXPECT_EQ(levels.Deaths(), 0);
}

TEST_F(LevelProgress, AStoredXPAtTheThresholdLevelsUpAtLoad) {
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
    loaded.Die();
    EXPECT_EQ(loaded.Deaths(), kMax);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerDeathsPerLevel"), kMax);

    loaded.SetLevelID(LevelManager::kLevelCount - 1);
    loaded.SetXp(loaded.levels[31].xp - 1);
    loaded.EarnXP(kMax);
    EXPECT_EQ(loaded.LevelID(), 31);
    EXPECT_GE(loaded.Xp(), 0);
    EXPECT_LT(loaded.Xp(), loaded.levels[31].xp)
        << "the held sum is passed through the top level as any other";
}

}  // namespace
