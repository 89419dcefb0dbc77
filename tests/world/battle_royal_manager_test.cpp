/*
 * Checks how a battle royale ends for the player and what it adds to the stored counters. When a
 * contestant's object is destroyed, the world raises OnMicrobeOut and the fixture's listener calls
 * the manager's Check, which ends the match with OnWin or OnDefeat once the player is the last one
 * left or is out itself. The rank then stands in the tracker and the level manager's counters have
 * risen. A finished match, or a scene that is no longer alive, stops this path and the counters
 * keep their values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/store/preference_store.h"
#include "foundation/tap_owner.h"
#include "microbe/injurable.h"
#include "microbe/microbe.h"
#include "microbe/motion.h"
#include "progression/battle_royal_results_tracker.h"
#include "progression/level_manager.h"
#include "tests/world/area_fixture.h"
#include "world/battle_royal_manager.h"
#include "world/battle_royal_world.h"

namespace {

using namespace areatest;
using Zorv::Management::BattleRoyalManager;
using Zorv::Microbes::Microbe;
using Zorv::Player::Progress::LevelManager;
using Zorv::Player::Progress::Results::BattleRoyalResultsTracker;
using Zorv::World::Areas::BattleRoyal::BattleRoyalWorld;

// A battle royale of four: the player (with its results tracker, 3 kills so far) and three
// others, a loaded level manager whose battle-royale counters start from stored values, and
// the manager checking whenever a contestant leaves.
class MatchEnd : public AreaTest {
protected:
    void SetUp() override {
        // Stored before OnEnable, so that the level manager starts from them. The four values
        // differ, so a mix-up between counters would show.
        engine::PlayerPrefs::SetInt("PlayerBR_Games", 5);
        engine::PlayerPrefs::SetInt("PlayerBR_Top1Ranks", 1);
        engine::PlayerPrefs::SetInt("PlayerBR_Kills", 10);
        engine::PlayerPrefs::SetInt("PlayerBR_RankSum", 20);
        levels = std::make_unique<LevelManager>();
        levels->OnEnable();
        {
            engine::BuildScope scope;
            world = &Make("World").AddComponent<BattleRoyalWorld>();
            world->camera = &Make("Camera");
            world->SetDeathRadius(100.0f);
        }
        player = &MakeContestant("Player", {0.0f, 0.0f});
        // Added before the manager is made, because the manager takes the tracker from the player
        // at its creation.
        tracker = player->gameObject().AddComponent<BattleRoyalResultsTracker>();
        tracker->SetKills(3);
        for (int i = 0; i < 3; ++i)
            others.push_back(
                &MakeContestant("Other " + std::to_string(i), {5.0f * static_cast<float>(i + 1), 0.0f}));
        {
            // Inside the scope the references can be set before the manager's creation step, which
            // already needs the player.
            engine::BuildScope scope;
            manager = &Make("Manager").AddComponent<BattleRoyalManager>();
            manager->battleRoyalWorld = world;
            manager->player = player;
        }
        world->OnMicrobeOut.AddListener([this](int) { manager->Check(); });
        manager->OnWin.AddListener([this](BattleRoyalResultsTracker* r) { wins.push_back(r); });
        manager->OnDefeat.AddListener([this](BattleRoyalResultsTracker* r) {
            defeats.push_back(r);
            // The rank is copied at once, as the tracker belongs to the player's object and goes
            // with it.
            defeatRanks.push_back(r ? r->Rank() : 0);
        });
        Step();
    }
    void TearDown() override {
        // Cleared first, so that contestants going away with the scene do not count as the end of
        // a match.
        UI::MainMenu::SceneController::sceneIsAlive = false;
        levels.reset();
    }
    // The destruction has taken effect by the end of the step, so a test can read the outcome when
    // this returns.
    void Remove(Microbe& contestant) {
        engine::Destroy(&contestant.gameObject());
        Step();
    }

    std::unique_ptr<LevelManager> levels;
    BattleRoyalWorld* world = nullptr;
    Microbe* player = nullptr;
    // A Ref rather than a raw pointer, since some tests destroy the player together with its
    // tracker.
    engine::Ref<BattleRoyalResultsTracker> tracker;
    std::vector<Microbe*> others;
    BattleRoyalManager* manager = nullptr;
    std::vector<BattleRoyalResultsTracker*> wins;
    std::vector<BattleRoyalResultsTracker*> defeats;
    std::vector<int> defeatRanks;  // as each defeat's tracker told it
};

TEST_F(MatchEnd, TheManagerTakesThePlayersTrackerAtItsCreation) {
    EXPECT_EQ(manager->battleRoyalResultsTracker, tracker);
    EXPECT_TRUE(manager->isPlaying);
}

TEST_F(MatchEnd, ThePlayerLastLeftWinsRankOneOnceAndItsCountersRiseOnce) {
    Remove(*others[0]);
    Remove(*others[1]);
    EXPECT_TRUE(wins.empty() && defeats.empty()) << "two are left";
    Remove(*others[2]);
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(wins[0], tracker.Get());
    EXPECT_TRUE(defeats.empty());
    EXPECT_EQ(tracker->Rank(), 1);
    EXPECT_FALSE(manager->isPlaying);
    // One game, one first rank, 3 kills and rank 1 are added to the stored values: 5 + 1, 1 + 1,
    // 10 + 3 and 20 + 1.
    EXPECT_EQ(levels->BR_Games(), 6);
    EXPECT_EQ(levels->BR_Top1Ranks(), 2);
    EXPECT_EQ(levels->BR_Kills(), 13);
    EXPECT_EQ(levels->BR_RankSum(), 21);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerBR_Games"), 6) << "stored at once";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerBR_Top1Ranks"), 2);

    manager->Check();
    EXPECT_EQ(wins.size(), 1u) << "a later check does nothing";
    EXPECT_EQ(levels->BR_Games(), 6);
}

TEST_F(MatchEnd, ThePlayerOutIsRankedBehindThoseListedAndLoses) {
    Remove(*others[0]);
    Remove(*player);
    ASSERT_EQ(defeats.size(), 1u);
    EXPECT_TRUE(wins.empty());
    // Two others are still listed when the player goes, so the rank is 2 + 1 = 3 and the rank sum
    // below 20 + 3 = 23.
    EXPECT_EQ(defeatRanks, std::vector<int>{3}) << "third of four, told while the body goes";
    EXPECT_EQ(levels->BR_Games(), 6);
    EXPECT_EQ(levels->BR_Top1Ranks(), 1);
    EXPECT_EQ(levels->BR_RankSum(), 23);
    // The match is over, so a further contestant leaving adds nothing.
    Remove(*others[1]);
    EXPECT_EQ(defeats.size(), 1u);
    EXPECT_EQ(levels->BR_Games(), 6);
}

TEST_F(MatchEnd, APlayerThatDiedAndStaysIsStillInTheMatch) {
    // The player dies and stays: with the others gone it is the last one listed.
    player->mainInjuring->Damage(1000.0f);
    Remove(*others[0]);
    Remove(*others[1]);
    Remove(*others[2]);
    ASSERT_EQ(wins.size(), 1u) << "a contestant that died and stays is still in the match";
    EXPECT_EQ(tracker->Rank(), 1);
}

TEST_F(MatchEnd, AfterFinishNoCheckEndsTheMatch) {
    manager->Finish();
    // With the match still running, these two removals would be a defeat at rank 3.
    Remove(*others[0]);
    Remove(*player);
    EXPECT_TRUE(wins.empty() && defeats.empty());
    EXPECT_EQ(levels->BR_Games(), 5);
}

TEST_F(MatchEnd, LeavingTheSceneEndsNoMatch) {
    UI::MainMenu::SceneController::sceneIsAlive = false;
    // The world tells no place once the scene is gone, so the listener never calls Check and the
    // match stays open.
    Remove(*player);
    EXPECT_TRUE(defeats.empty());
    EXPECT_EQ(levels->BR_Games(), 5);
    EXPECT_TRUE(manager->isPlaying);
}

}  // namespace
