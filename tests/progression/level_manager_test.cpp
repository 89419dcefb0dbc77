/*
 * Checks what LevelManager takes from the store when it loads: the level, the counters, the play
 * time and the talent points. Each test writes keys through PlayerPrefs, loads a manager with
 * OnEnable and compares its state with the store. Levels outside the curve are corrected and
 * written back, and the talent tree is matched to the level a single time. Loading also makes the
 * manager the static current one until it is freed. The last test goes through the asset registry
 * and full restarts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "customisation/talent_tree.h"
#include "engine/core/resources.h"
#include "engine/store/preference_store.h"
#include "progression/level_manager.h"
#include "tests/support/headless.h"

namespace {

using Zorv::Microbes::Talents::TalentTree;
using Zorv::Player::Progress::LevelManager;

class LevelManagerLoad : public testsupport::HeadlessTest {
protected:
    // The registry is shared by the whole process, so an asset registered by one test would
    // otherwise still be there for the next.
    ~LevelManagerLoad() override { engine::Resources::ClearRegistry(); }
};

TEST_F(LevelManagerLoad, LoadingMakesItCurrentAndReadsTheStoredLevel) {
    engine::PlayerPrefs::SetInt("PlayerLevel", 7);
    // Held by pointer so that it can be freed in the middle of the test, after which the static
    // reference must read as empty.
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
    // The curve ends at level 31. The corrected level is also stored, so the 40 does not come back
    // at the next load.
    EXPECT_EQ(levels.LevelID(), 31);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerLevel"), 31);
}

TEST_F(LevelManagerLoad, ANegativeStoredLevelLoadsAsTheFirstLevel) {
    engine::PlayerPrefs::SetInt("PlayerLevel", -3);
    LevelManager levels;
    levels.OnEnable();
    EXPECT_EQ(levels.LevelID(), 0) << "a level below the curve has no threshold to read";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerLevel"), 0);
    // Going on from the corrected level 0 with the usual threshold of 45 shows that the progress
    // works again.
    EXPECT_EQ(levels.EarnXP(45), 45);
    EXPECT_EQ(levels.LevelID(), 1);
}

TEST_F(LevelManagerLoad, SettingTheLevelStoresAndAnnouncesIt) {
    LevelManager levels;
    std::vector<int> seen;
    levels.OnLevelChanged.AddListener([&seen](int level) { seen.push_back(level); });
    // The manager was not loaded first: storing and announcing a level do not depend on OnEnable.
    levels.SetLevelID(3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerLevel"), 3);
    EXPECT_EQ(seen, std::vector<int>{3});
}

TEST_F(LevelManagerLoad, AStoredLevelIsNoFirstStart) {
    // The stored level is 0, the same as a new player's, so it is the existence of the key that
    // decides and not its value.
    engine::PlayerPrefs::SetInt("PlayerLevel", 0);
    LevelManager levels;
    levels.OnEnable();
    EXPECT_FALSE(levels.firstStart);
}

TEST_F(LevelManagerLoad, TheCountersAreReadBackAndStoredAgain) {
    // All the values differ from each other, so two counters that swapped their keys would be
    // noticed.
    engine::PlayerPrefs::SetInt("PlayerDeathsPerLevel", 2);
    engine::PlayerPrefs::SetInt("PlayerBR_Games", 5);
    engine::PlayerPrefs::SetInt("PlayerBR_Top1Ranks", 1);
    engine::PlayerPrefs::SetInt("PlayerBR_Kills", 8);
    engine::PlayerPrefs::SetInt("PlayerBR_RankSum", 17);
    engine::PlayerPrefs::SetInt("PlayerEarnedPlasma", 300);
    engine::PlayerPrefs::SetInt("PlayerSpentPlasma", -120);
    engine::PlayerPrefs::SetInt("PlayerEarnedGenes", 9);
    engine::PlayerPrefs::SetInt("PlayerSpentGenes", -4);
    engine::PlayerPrefs::SetFloat("PlayerSpentTime", 75.5f);
    LevelManager levels;
    levels.OnEnable();
    EXPECT_EQ(levels.Deaths(), 2);
    EXPECT_EQ(levels.BR_Games(), 5);
    EXPECT_EQ(levels.BR_Top1Ranks(), 1);
    EXPECT_EQ(levels.BR_Kills(), 8);
    EXPECT_EQ(levels.BR_RankSum(), 17);
    EXPECT_EQ(levels.EarnedPlasma(), 300);
    EXPECT_EQ(levels.SpentPlasma(), -120);
    EXPECT_EQ(levels.EarnedGenes(), 9);
    EXPECT_EQ(levels.SpentGenes(), -4);
    EXPECT_FLOAT_EQ(levels.SpentTime(), 75.5f);
}

TEST_F(LevelManagerLoad, TheTalentPointsAreBroughtInLineWithTheLevelOnce) {
    engine::PlayerPrefs::SetInt("PlayerLevel", 6);
    TalentTree tree;
    // The tree loads before the manager, so it already holds its single starting point when the
    // sync sets the total to 6.
    tree.OnEnable();
    EXPECT_EQ(tree.Points(), 1) << "a tree without stored points starts with one";
    LevelManager levels;
    levels.talentTree = &tree;
    levels.OnEnable();
    EXPECT_EQ(tree.Points(), 6);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TalentTree/Points"), 6);
    // The marker is stored as 0, so it has to be looked up by its presence; the default of -1
    // shows that the key was really written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TalentsSyncedWithLevel", -1), 0);

    // A second manager finds the marker and leaves the 2 points alone. Syncing again would return
    // points the player has already spent.
    tree.SetPoints(2);
    LevelManager again;
    again.talentTree = &tree;
    again.OnEnable();
    EXPECT_EQ(tree.Points(), 2) << "points spent or granted since are not synced again";
}

TEST_F(LevelManagerLoad, PlayTimeIsKeptOverARestartUntilALevelUp) {
    // Registers a factory, so each Load after a restart can build a new manager that knows only
    // what was stored.
    engine::Resources::RegisterAsset("LevelManager", [] { return std::make_unique<LevelManager>(); });
    auto* levels = engine::Resources::Load<LevelManager>("LevelManager");
    ASSERT_NE(levels, nullptr);
    levels->SetSpentTime(42.5f);
    Restart();
    // The pointer from before the restart must not be used again, so the asset is loaded anew.
    levels = engine::Resources::Load<LevelManager>("LevelManager");
    ASSERT_NE(levels, nullptr);
    EXPECT_FLOAT_EQ(levels->SpentTime(), 42.5f);
    levels->EarnXP(45);
    EXPECT_EQ(levels->SpentTime(), 0.0f);
    // The second restart shows that the level-up also cleared the stored time and not just the
    // value in memory.
    Restart();
    EXPECT_EQ(engine::Resources::Load<LevelManager>("LevelManager")->SpentTime(), 0.0f);
}

}  // namespace
