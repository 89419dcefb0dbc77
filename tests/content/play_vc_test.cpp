/*
 * Tests the virus-carrier mode from its data up to a whole match. The data tests send the shipped
 * spec and a deliberately broken one through the reader and then the consistency check. The scene
 * test plays with key input: it steers the player frame by frame until the win or defeat event
 * fires, then goes on stepping while the rewards drop. Payout, results table, log and analytics
 * are then compared with values worked out from the player's score, so level and purse have to be
 * read before the match starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/play_scene.h"
#include "content/play_vc_scene.h"
#include "content/scenes.h"
#include "content/virus_carrier_data.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "microbe/microbe.h"
#include "progression/coin_manager.h"
#include "progression/level_manager.h"
#include "progression/vc_results_tracker.h"
#include "progression/vc_rewarding.h"
#include "tests/content/play_steering.h"
#include "tests/support/scene_test.h"
#include "world/results_screens.h"
#include "world/scene_controller.h"
#include "world/score.h"
#include "world/virus.h"
#include "world/virus_carrier_manager.h"
#include "world/virus_host.h"

namespace {

using engine::Vector2;
using Zorv::Microbes::Microbe;
using Zorv::Player::Progress::Results::VCResultsTracker;

class VirusCarrierData : public testsupport::HeadlessTest {};

TEST_F(VirusCarrierData, LoadsWithoutErrorsAndFitsItsArena) {
    std::vector<std::string> errors;
    const content::VirusCarrierSpec match = content::LoadVirusCarrier(errors);
    // The reader appends to the list it is given while the check returns its own, so both are
    // merged and one failure message shows them together.
    for (const std::string& problem : content::CheckVirusCarrier(match)) errors.push_back(problem);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    ASSERT_EQ(match.teams.size(), 2u);
    EXPECT_FALSE(match.teams[0].leadPhrase.empty());
}

TEST_F(VirusCarrierData, AMatchThatDoesNotFitOrMissesATeamIsFound) {
    std::vector<std::string> errors;
    // Reading and checking find different faults. A team size of 9, a reward delay of -1 and a
    // single team already fail in the reader. Bases at distance 12 are a valid number, so it takes
    // the check to see that they lie outside an arena of radius 10; the single team is reported
    // there a second time.
    content::VirusCarrierSpec match = content::ReadVirusCarrier(
        R"({"arenaRadius": 10, "teamSize": 9, "scoreLimit": 3, "goalResetDelay": 1, "respawnDelay": 1,
            "rewardDelay": -1, "scoreFontSize": 40,
            "bases": {"distance": 12, "radius": 2, "sideBones": 12, "spawnGap": 1, "spawnSpacing": 1},
            "virus": {"radius": 0.5, "color": [1, 1, 1, 1], "attackingColor": [1, 0, 0, 1], "pointRadius": 1},
            "phrases": {"infected": "A", "virusLost": "B", "virusPickedUp": "C"},
            "teams": [{"name": "One", "color": [0, 0, 1, 1], "leadPhrase": "D"}]})",
        errors);
    EXPECT_EQ(errors.size(), 3u) << ::testing::PrintToString(errors) << " (team size, reward delay, teams)";
    EXPECT_EQ(match.teamSize, 3) << "a count out of range keeps its default";
    const std::vector<std::string> problems = content::CheckVirusCarrier(match);
    EXPECT_EQ(problems.size(), 2u) << ::testing::PrintToString(problems) << " (bases outside, one team)";
}

// The virus-carrier scene under the fixture's seed, the player steered by keys.
class PlayVCScene : public testsupport::SceneTest {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so a test may use player without
    // checking it. The virus is looked up without an ASSERT, so a test that needs it checks it
    // first.
    void SetUp() override {
        StartScene("PlayVC");
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "PlayVC");
        player = Find<Microbe>("Player");
        ASSERT_NE(player, nullptr);
        virus = Find<Zorv::Mechanics::VirusCarrier::Virus>("Virus");
        StepSeconds(0.5f);
    }

    engine::InputSystem& input() { return runtime().GetSystem<engine::InputSystem>(); }

    Microbe* player = nullptr;
    Zorv::Mechanics::VirusCarrier::Virus* virus = nullptr;
};

TEST_F(PlayVCScene, ThePlayerCarriesTheVirusOntoTheEnemyBaseAndTheMatchEndsOnceAndPays) {
    ASSERT_NE(virus, nullptr);
    auto* enemyBase = Find<Zorv::Mechanics::VirusCarrier::VirusHost>("Red Base");
    auto* mine = player->GetComponent<VCResultsTracker>();
    auto* manager = engine::FindObjectOfType<Zorv::Management::VirusCarrierManager>();
    auto* rewarding = engine::FindObjectOfType<Zorv::Player::Progress::Results::VCRewarding>();
    auto* levels = engine::Resources::Load<Zorv::Player::Progress::LevelManager>(content::kLevelManagerPath);
    ASSERT_TRUE(enemyBase && mine && manager && rewarding && levels && levels->plasma);
    // Taken before the match, since the payout changes the purse and the expected amounts are
    // computed from the level the player started with.
    const int plasmaBefore = levels->plasma->Coins();
    const int level = levels->LevelID();

    int ends = 0;
    bool won = false;
    // Starts below any valid index, so the later check for 0 or more fails unless an event really
    // delivered the player's index.
    int playerIndex = -2;
    float endedAt = 0.0f;
    // Win and defeat share one counter: a match that reported both, or one of them twice, would
    // show as more than one end.
    auto heard = [&](bool win, int id) {
        ++ends;
        won = win;
        playerIndex = id;
        endedAt = engine::Time::time();
    };
    manager->OnWin.AddListener([&](const auto&, int id) { heard(true, id); });
    manager->OnDefeat.AddListener([&](const auto&, int id) { heard(false, id); });
    std::vector<std::string> drops;
    std::vector<float> dropTimes;
    // Label and time are stored in step, so entry i of one list belongs to entry i of the other.
    rewarding->OnDropXP.AddListener([&](std::string label) {
        drops.push_back("xp " + label);
        dropTimes.push_back(engine::Time::time());
    });
    rewarding->OnDropPlasma.AddListener([&](std::string label) {
        drops.push_back("plasma " + label);
        dropTimes.push_back(engine::Time::time());
    });

    // To the free virus, then with it onto the enemy base, until the match ends (five minutes
    // of game time at most).
    const int frames = static_cast<int>(300.0f / testsupport::kFrame);
    for (int frame = 0; frame < frames && ends == 0; ++frame) {
        // The host and the player are different components, so the comparison is made on the game
        // objects that hold them.
        const bool carrying =
            virus->CurrentHost() && &virus->CurrentHost()->gameObject() == &player->gameObject();
        // While the virus is free or with another host, its own position is the target; the enemy
        // base becomes the target once the player holds it. The choice is made anew each frame, so
        // losing the virus sends the player back after it.
        const engine::Vector3 at =
            carrying ? enemyBase->transform().position() : virus->transform().position();
        playtest::HoldKeysToward(input(), *player, {at.x, at.y});
        Step();
    }
    // Without this the last held keys would go on steering the player during the wait for the
    // rewards.
    playtest::ReleaseKeys(input());
    ASSERT_EQ(ends, 1) << "the match ends within five minutes";
    EXPECT_GE(mine->Goals(), 1) << "the player scored";
    EXPECT_GE(playerIndex, 0);
    const float delay = rewarding->delay;
    // In game time: a last blow may have slowed it down.
    for (int frame = 0; frame < 45 * 60 && engine::Time::time() - endedAt < delay + 3.5f; ++frame) Step();
    EXPECT_EQ(ends, 1) << "one end only";

    // The expected amounts restate the reward formula. With level 1 and a score of 10, a win gives
    // 1.44 * 10 = 14.4, cut to 14 XP, and 20 / 3 = 6 plasma; a loss gives 8.64, cut to 8 XP, and
    // 20 / 4 = 5 plasma.
    const int score = mine->Score();
    const float share = won ? 1.0f : 0.6f;
    const int xp =
        static_cast<int>(std::pow(1.2f, static_cast<float>(level + 1)) * static_cast<float>(score) * share);
    const int plasma = score * (level + 1) / (won ? 3 : 4);
    // An amount of nothing takes no slot.
    std::vector<std::string> expected;
    if (xp > 0) expected.push_back("xp +" + std::to_string(xp));
    if (plasma > 0) expected.push_back("plasma +" + std::to_string(plasma));
    EXPECT_EQ(drops, expected) << "score " << score << (won ? ", a win" : ", a loss");
    // Drops come one second apart, the first one second after the delay. If XP is 0, plasma moves
    // up to that first slot. The second drop is due at delay + 2, so the wait until delay + 3.5
    // leaves time in which a surplus drop would show.
    for (size_t i = 0; i < dropTimes.size(); ++i)
        EXPECT_NEAR(dropTimes[i] - endedAt, delay + 1.0f + static_cast<float>(i), 0.05f);
    // Exact equality also shows that nothing else paid into the purse or took from it during the
    // match.
    EXPECT_EQ(levels->plasma->Coins(), plasmaBefore + plasma);

    auto* results = engine::FindObjectOfType<Zorv::UI::ShowVirusCarrierResults>();
    ASSERT_NE(results, nullptr);
    std::string table;
    // Entries may be null and count as empty. The lines are joined because the test does not care
    // which of them holds the player's name.
    for (const auto& line : results->text) table += line ? line->text() : "";
    EXPECT_NE(table.find("Player"), std::string::npos) << table;
    EXPECT_TRUE(log().Contains(won ? "Virus carrier over: win" : "Virus carrier over: defeat"));
    EXPECT_EQ(analytics().Named("started_vc").size(), 1u);
    const auto finished = analytics().Named("finished_vc");
    ASSERT_EQ(finished.size(), 1u) << "the end is reported once";
    EXPECT_EQ(finished[0].FloatParameter("win"), won ? 1.0f : 0.0f);
}

}  // namespace
