#include <gtest/gtest.h>

#include <vector>

#include "engine/store/preference_store.h"
#include "progression/level_manager.h"
#include "tests/support/headless.h"

namespace {

using Zorv::Player::Progress::LevelManager;

class LevelManagerLoad : public testsupport::HeadlessTest {};

TEST_F(LevelManagerLoad, LoadingMakesItCurrentAndReadsTheStoredLevel) {
    engine::PlayerPrefs::SetInt("PlayerLevel", 7);
    auto levels = std::make_unique<LevelManager>();
    levels->OnEnable();
    EXPECT_EQ(LevelManager::current.Get(), levels.get());
    EXPECT_EQ(levels->LevelID(), 7);
    levels.reset();
    EXPECT_FALSE(LevelManager::current) << "an unloaded manager is no longer current";
}

TEST_F(LevelManagerLoad, StoredLevelBeyondTheCurveLoadsAsTheTopLevel) {
    engine::PlayerPrefs::SetInt("PlayerLevel", 40);
    LevelManager levels;
    levels.OnEnable();
    EXPECT_EQ(levels.LevelID(), 31);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerLevel"), 31);
}

TEST_F(LevelManagerLoad, ANegativeStoredLevelLoadsAsTheFirstLevel) {
    engine::PlayerPrefs::SetInt("PlayerLevel", -3);
    LevelManager levels;
    levels.OnEnable();
    EXPECT_EQ(levels.LevelID(), 0) << "a level below the curve has no threshold to read";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerLevel"), 0);
    EXPECT_EQ(levels.EarnXP(45), 45);
    EXPECT_EQ(levels.LevelID(), 1);
}

TEST_F(LevelManagerLoad, SettingTheLevelStoresAndAnnouncesIt) {
    LevelManager levels;
    std::vector<int> seen;
    levels.OnLevelChanged.AddListener([&seen](int level) { seen.push_back(level); });
    levels.SetLevelID(3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerLevel"), 3);
    EXPECT_EQ(seen, std::vector<int>{3});
}

}  // namespace
