/*
 * These tests check the battle royale's data and then play the match itself on a headless display.
 * The data cases spoil one value at a time and expect one matching problem. The scene fixture
 * loads the match and finds its world, manager and player, which the tests use to check the
 * starting field, a match run to its end with its payout and records, the pull that keeps
 * contestants near the centre, and an early exit that must count as no game. Persistent counters
 * are compared with readings taken beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/battle_royal_data.h"
#include "content/eating_data.h"
#include "content/play_battle_royal_scene.h"
#include "content/play_scene.h"
#include "content/progression_assets.h"
#include "content/scenes.h"
#include "engine/core/format.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/store/preference_store.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "microbe/microbe.h"
#include "progression/battle_royal_results_tracker.h"
#include "progression/battle_royal_rewarding.h"
#include "progression/coin_manager.h"
#include "progression/level_manager.h"
#include "tests/support/headless.h"
#include "world/active_area.h"
#include "world/ai_battle_royal_modifier.h"
#include "world/ai_controller.h"
#include "world/area_presence.h"
#include "world/battle_royal_manager.h"
#include "world/battle_royal_ring.h"
#include "world/battle_royal_world.h"
#include "world/game_log.h"
#include "world/results_screens.h"
#include "world/scene_controller.h"

namespace {

using engine::Vector2;
using Zorv::Management::BattleRoyalManager;
using Zorv::Microbes::Microbe;
using Zorv::Player::Progress::Results::BattleRoyalResultsTracker;
using Zorv::World::Areas::BattleRoyal::BattleRoyalRing;
using Zorv::World::Areas::BattleRoyal::BattleRoyalWorld;

class BattleRoyalData : public testsupport::HeadlessTest {};

TEST_F(BattleRoyalData, LoadsWithoutErrorsAndFitsTheArenaTheFoodAndThePlayer) {
    std::vector<std::string> errors;
    const content::EatingSpec eating = content::LoadEating(errors);
    const content::BattleRoyalSpec match = content::LoadBattleRoyal(errors);
    // Reference problems join the load errors, so one expectation reports both kinds together.
    for (const std::string& problem : content::CheckReferences(match, eating)) errors.push_back(problem);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    EXPECT_GT(match.contestants.amount, 0);
    EXPECT_GT(match.food.amount, 0);
}

struct MatchProblem {
    const char* name;
    // Each case receives the match spec alone; the eating data it is checked against stays as
    // loaded.
    std::function<void(content::BattleRoyalSpec&)> spoil;
    const char* found;
};

class BattleRoyalProblems : public testsupport::HeadlessTest,
                            public ::testing::WithParamInterface<MatchProblem> {};

TEST_P(BattleRoyalProblems, AreFoundOneEach) {
    std::vector<std::string> errors;
    const content::EatingSpec eating = content::LoadEating(errors);
    content::BattleRoyalSpec match = content::LoadBattleRoyal(errors);
    // Loading must succeed before the spec is spoiled, so that the one problem found below can be
    // put down to the change.
    ASSERT_TRUE(errors.empty());
    GetParam().spoil(match);
    const auto problems = content::CheckReferences(match, eating);
    // Asserted before problems[0] is read, since an empty list has no first entry. It also holds a
    // case to breaking a single rule.
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find(GetParam().found), std::string::npos) << problems[0];
}

// Limits are tested from just outside: a ring ending 1 past the wall, a pool one short of the food
// amount, and a spawn offset equal to the death radius, which already counts as outside.
INSTANTIATE_TEST_SUITE_P(
    Cases, BattleRoyalProblems,
    ::testing::Values(
        MatchProblem{"AnUnknownFood", [](auto& m) { m.food.foods.push_back("Pebble"); }, "no food 'Pebble'"},
        MatchProblem{"ARingPastTheWall", [](auto& m) { m.spawnRing.y = m.arenaRadius + 1.0f; },
                     "past the wall"},
        MatchProblem{"ARingInsideOut",
                     [](auto& m) {
                         // The braces build a new pair from the old values before the assignment,
                         // so this is a true swap with no temporary needed.
                         m.spawnRing = {m.spawnRing.y, m.spawnRing.x};
                     },
                     "inner radius"},
        MatchProblem{"FoodArrivingOutside", [](auto& m) { m.foodSpawnOffset = m.deathRadius; },
                     "outside the death circle"},
        MatchProblem{"ASmallPool", [](auto& m) { m.food.pool = m.food.amount - 1; }, "a pool of"},
        MatchProblem{"ABodyRemovedTooSoon", [](auto& m) { m.contestants.removeDelay = 0.1f; }, "swallowed"},
        MatchProblem{"ContestantsUnderAnotherKey", [](auto& m) { m.contestants.key = "Enemy"; },
                     "the player's"}),
    [](const ::testing::TestParamInfo<MatchProblem>& row) { return std::string(row.param.name); });

// The battle royale loaded and started on a 1280 x 720 screen under the fixture's seed.
class PlayBattleRoyal : public testsupport::HeadlessTest {
protected:
    // The order matters: the null display has to be in place and the scenes registered before one
    // is loaded by name. The two steps let the load take effect, and the lookups come after the
    // scene's name is confirmed. The contestants have therefore already had a moment to move when
    // a test begins.
    void SetUp() override {
        engine::Display::UseNull({1280, 720});
        std::vector<std::string> errors;
        match = content::LoadBattleRoyal(errors);
        ASSERT_TRUE(errors.empty());
        content::RegisterAll();
        engine::SceneManager::LoadScene("PlayBattleRoyal");
        Step(2);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "PlayBattleRoyal");
        world = engine::FindObjectOfType<BattleRoyalWorld>();
        ASSERT_NE(world, nullptr);
        manager = engine::FindObjectOfType<BattleRoyalManager>();
        ASSERT_NE(manager, nullptr);
        engine::GameObject* found = engine::GameObject::Find("Player");
        // A missing object and an object without a Microbe both end as null, so the one assertion
        // below covers both.
        player = found ? found->GetComponent<Microbe>() : nullptr;
        ASSERT_NE(player, nullptr);
    }
    // The flag is static and would outlast the scene, so it is cleared here lest the next test
    // start with it set.
    void TearDown() override { UI::MainMenu::SceneController::sceneIsAlive = false; }

    content::BattleRoyalSpec match;
    BattleRoyalWorld* world = nullptr;
    BattleRoyalManager* manager = nullptr;
    Microbe* player = nullptr;
};

TEST_F(PlayBattleRoyal, StartsWithThePlayerOnTheRingAndTheFieldInsideTheDeathCircle) {
    EXPECT_EQ(world->transform().position(), (engine::Vector3{}));
    // The player is counted on top of the contestants in the data, here and in the list.
    EXPECT_EQ(world->MaxMicrobes(), match.contestants.amount + 1);
    EXPECT_EQ(world->ListedCount(), match.contestants.amount + 1);
    EXPECT_TRUE(world->Lists(*player));
    // Both places use the same argument, so with 20 contestants the text is 21/21.
    EXPECT_EQ(world->aliveStatus->text(), engine::Format("{0}/{0}", match.contestants.amount + 1));
    const engine::Vector3 at = player->transform().position();
    const float radius = Vector2{at.x, at.y}.magnitude();
    // One unit of slack on both sides allows for what happened during the steps in SetUp.
    EXPECT_GE(radius, match.spawnRing.x - 1.0f);
    EXPECT_LE(radius, match.spawnRing.y + 1.0f);
    for (Microbe* contestant : world->Microbes()) {
        const engine::Vector3 there = contestant->transform().position();
        EXPECT_LE(Vector2(there.x, there.y).magnitude(), match.deathRadius + 1.0f)
            << contestant->gameObject().name;
    }
    EXPECT_EQ(manager->battleRoyalResultsTracker.Get(), player->GetComponent<BattleRoyalResultsTracker>());
    auto* ring = engine::FindObjectOfType<BattleRoyalRing>();
    ASSERT_NE(ring, nullptr);
    EXPECT_FLOAT_EQ(ring->StartRadius(), match.deathRadius);
    EXPECT_NE(Zorv::World::Areas::ActiveArea::current.Get(), nullptr);
    EXPECT_EQ(world->GetTag(match.contestants.key)->disableReplacing, true);
}

// Plays the match with the player idle and follows its result through the counters, the log, the
// analytics, the payout and the results screen. Values that the payout may change are captured
// when the end is announced, and the later checks are built on them.
TEST_F(PlayBattleRoyal, PlaysToItsEndOnceWithARankAndTheCountersRaisedOnce) {
    auto* levels = engine::Resources::Load<Zorv::Player::Progress::LevelManager>(content::kLevelManagerPath);
    ASSERT_NE(levels, nullptr);
    // The counters carry over between matches, so the test takes readings first and later checks
    // the difference.
    const int gamesBefore = levels->BR_Games();
    const int rankSumBefore = levels->BR_RankSum();
    const int killsBefore = levels->BR_Kills();
    std::vector<int> ranks;
    int ends = 0;
    // A start value of -1 can't be mistaken for a real result of zero, so a listener that was not
    // called stands out.
    int killsAtEnd = -1;
    float damageAtEnd = -1.0f;
    int levelAtEnd = -1;
    int plasmaAtEnd = -1;
    auto* plasma = engine::Resources::Load<Economy::Coins::CoinManager>(content::kPlasmaPath);
    ASSERT_NE(plasma, nullptr);
    // The same listener hears both the win and the defeat, so one end in total rules out a repeat
    // and also both events firing for one match. Level and plasma are read inside it because the
    // reward is worked out from the level at that moment, and the payout raises the purse
    // afterwards.
    auto heard = [&](BattleRoyalResultsTracker* results) {
        ++ends;
        levelAtEnd = levels->LevelID();
        plasmaAtEnd = plasma->Coins();
        ranks.push_back(results ? results->Rank() : -1);
        killsAtEnd = results ? results->Kills() : -1;
        damageAtEnd = results ? results->Damage() : -1.0f;
    };
    manager->OnWin.AddListener(heard);
    manager->OnDefeat.AddListener(heard);
    // Taken before play starts, as the size of the full field against which the rank is judged.
    const int field = world->MaxMicrobes();
    // The argument includes inactive objects; the results screen is hidden at this point and would
    // be missed without it.
    auto* results = engine::FindObjectOfType<Zorv::UI::ShowBattleRoyalResults>(true);
    ASSERT_NE(results, nullptr);
    EXPECT_FALSE(results->gameObject().activeInHierarchy()) << "hidden while the match runs";
    // Advances a second at a time for at most five minutes and stops as soon as the match is over.
    for (int second = 0; second < 300 && manager->isPlaying; ++second) StepSeconds(1.0f);
    ASSERT_FALSE(manager->isPlaying) << "the match is over within five minutes";
    // Gives the payout time to finish, and gives a second end event time to show itself before the
    // count is checked.
    StepSeconds(10.0f);
    ASSERT_EQ(ends, 1);
    ASSERT_EQ(ranks.size(), 1u);
    EXPECT_GE(ranks[0], 1);
    EXPECT_LE(ranks[0], field);
    EXPECT_EQ(levels->BR_Games(), gamesBefore + 1);
    // The stored preference is checked next to the live counter, so a raise that was not saved
    // would fail.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerBR_Games"), gamesBefore + 1);
    EXPECT_EQ(levels->BR_RankSum(), rankSumBefore + ranks[0]);
    EXPECT_EQ(levels->BR_Kills(), killsBefore + killsAtEnd);
    EXPECT_EQ(log().Count(engine::Format(content::kBattleRoyalOverFormat, ranks[0], field)), 1u);
    // The line above looks for the exact rank and field. This one matches the shorter text, so a
    // second report with a different rank would be caught here.
    EXPECT_EQ(log().Count("Battle royale over"), 1u);
    ASSERT_EQ(analytics().Named("started_battle_royal").size(), 1u);
    const auto finished = analytics().Named("finished_battle_royal");
    ASSERT_EQ(finished.size(), 1u) << "the end is reported once";
    EXPECT_EQ(finished[0].FloatParameter("win"), ranks[0] == 1 ? 1.0f : 0.0f);
    // A missing parameter reads as 0 and so fails the check.
    EXPECT_GE(finished[0].IntParameter("level").value_or(0), 1) << "the report names the player's level";
    ASSERT_TRUE(results->gameObject().activeInHierarchy());
    // Works the reward out again from the captured figures, independently of the component that
    // paid it.
    const auto paid = Zorv::Player::Progress::Results::BattleRoyalRewarding::Figures(
        levelAtEnd, damageAtEnd, killsAtEnd, ranks[0], field);
    auto* rewarding = engine::FindObjectOfType<Zorv::Player::Progress::Results::BattleRoyalRewarding>();
    ASSERT_NE(rewarding, nullptr);
    // The fraction is dropped, so a figure of 12.9 pays 12.
    EXPECT_EQ(rewarding->Plasma(), static_cast<int>(paid.plasma)) << "paid by the place, kills and damage";
    EXPECT_EQ(rewarding->Xp(), static_cast<int>(paid.xp));
    // A lower bound, so that plasma gained from elsewhere after the end does not fail the test.
    EXPECT_GE(plasma->Coins(), plasmaAtEnd + rewarding->Plasma()) << "the plasma reached the purse";
    engine::Transform* menu = results->transform().Find("Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->gameObject().activeInHierarchy()) << "the way out shows once the payout is over";
    // Damage is shown as a whole number. Under the default rounding mode nearbyint sends ties to
    // the even neighbour: 12.5 shows as 12 and 13.5 as 14.
    EXPECT_EQ(results->text->text()->text(),
              engine::Format("Place: {0}\nKills: {1}\nDamage: {2}", ranks[0], killsAtEnd,
                             static_cast<long long>(std::nearbyint(damageAtEnd))));
    // Those still listed may include the player, who has no AI controller and is passed over.
    for (Microbe* left : world->Microbes()) {
        if (auto* thinking = left->GetComponent<Zorv::Microbes::Control::AI::AIController>()) {
            EXPECT_FALSE(thinking->enabled()) << left->gameObject().name << " rests after the end";
        }
    }

    auto& input = runtime().GetSystem<engine::InputSystem>();
    // The key is held through one step so that a frame can see the press, and released before the
    // menu has time to load.
    input.PressKey(engine::KeyCode::Escape);
    Step();
    input.ReleaseKey(engine::KeyCode::Escape);
    StepSeconds(2.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu") << "the back key leaves the match";
}

TEST_F(PlayBattleRoyal, AThinkingContestantNearThePlayerIsPulledTowardTheCentreAndTheKillFeedIsOnTheHud) {
    using Zorv::Microbes::Control::AI::AIBattleRoyalModifier;
    using Zorv::Microbes::Control::AI::AIController;
    int thinking = 0;
    Microbe* near = nullptr;
    for (Microbe* contestant : world->Microbes()) {
        if (!contestant->GetComponent<AIController>()) continue;
        ++thinking;
        EXPECT_NE(contestant->GetComponent<AIBattleRoyalModifier>(), nullptr)
            << contestant->gameObject().name;
        // The first contestant with an AI controller is taken; any would do, as it is moved into
        // place below.
        if (!near) near = contestant;
    }
    // The player has no AI controller, so the count matches the data without the extra one.
    EXPECT_EQ(thinking, match.contestants.amount);
    ASSERT_NE(near, nullptr);
    // Brought beside the player on the ring, in view, where the edge is close.
    const engine::Vector3 at = player->transform().position();
    // Sets the contestant 2 units further out on the player's own ray from the centre. With the
    // player at (60, 80) the direction is (0.6, 0.8), so it lands at (61.2, 81.6), at radius 102.
    near->transform().SetPosition(at + engine::Vector3(Vector2(at.x, at.y).normalized() * 2.0f));
    // Switched on explicitly, in case it was inactive where it stood; its components have to run
    // for the weight to be updated.
    near->gameObject().SetActive(true);
    StepSeconds(2.0f);
    auto* mind = near->GetComponent<AIController>();
    ASSERT_TRUE(near->gameObject().activeInHierarchy());
    // The first external factor must be the one aimed at the world's centre, since its direction
    // is what gets measured below.
    ASSERT_EQ(mind->externalFactors[0]->obj.Get(), &world->transform());
    const engine::Vector3 there = near->transform().position();
    const float ratio = Vector2(there.x, there.y).magnitude() / world->DeathRadius();
    // The expected weight is 0 at a ratio of 0.9, so below that the formula would give a negative
    // figure and the comparison would mean nothing.
    ASSERT_GT(ratio, 0.9f) << "the edge has reached it";
    const float weight = near->GetComponent<AIBattleRoyalModifier>()->Factor();
    // The weight climbs by 1 for each hundredth of the death radius: a ratio of 0.95 gives 5 and
    // 1.0 gives 10. The tolerance of 2 equals a ratio error of 0.02.
    EXPECT_NEAR(weight, 100.0f * ratio - 90.0f, 2.0f);
    const Vector2 pull = mind->externalFactors[0]->GetDirection(&near->transform());
    // The contestant's position points outward from the origin, so a negative dot product means
    // that the pull points inward.
    EXPECT_LT(Vector2::Dot(pull, Vector2(there.x, there.y)), 0.0f) << "toward the centre";
    ASSERT_NE(UI::Logs::GameLog::Instance(), nullptr) << "the kill feed is on the HUD";
}

TEST_F(PlayBattleRoyal, LeavingTheMatchForTheMenuEndsNothing) {
    auto* levels = engine::Resources::Load<Zorv::Player::Progress::LevelManager>(content::kLevelManagerPath);
    ASSERT_NE(levels, nullptr);
    const int gamesBefore = levels->BR_Games();
    // Lets the match get under way first, so that leaving interrupts a running game.
    StepSeconds(3.0f);
    // Leaves through the scene controller's own way out, not by loading the menu directly, so that
    // whatever it does on leaving is part of the test.
    engine::FindObjectOfType<UI::MainMenu::SceneController>()->MainMenu();
    StepSeconds(5.0f);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
    // An abandoned match must not count as played, and the log must hold no end report for it.
    EXPECT_EQ(levels->BR_Games(), gamesBefore);
    EXPECT_FALSE(log().Contains("Battle royale over"));
}

}  // namespace
