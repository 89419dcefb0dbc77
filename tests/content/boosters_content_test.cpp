/*
 * Checks the booster data reader and then a booster's life in the game's scenes. The reader tests
 * work on plain data: the shipped boosters must give no problems, and a broken text must give an
 * exact list of them. The scene test starts a booster in the menu, restarts the engine, moves the
 * wall clock by hand and follows the booster into a match until it runs out. The booster therefore
 * has to rest on stored state and the wall clock, not on objects in a scene.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "content/booster_assets.h"
#include "content/booster_data.h"
#include "content/progression_assets.h"
#include "content/scenes.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/display.h"
#include "engine/store/preference_store.h"
#include "engine/ui/text.h"
#include "microbe/microbe.h"
#include "progression/booster_manager.h"
#include "progression/coin_manager.h"
#include "progression/multiplier_booster.h"
#include "tests/support/headless.h"
#include "world/scene_controller.h"

namespace {

using namespace std::chrono_literals;
using namespace Zorv::Player::Progress::Boosters;
using UI::MainMenu::SceneController;

TEST(BoosterData, TheShippedBoostersLoadWithoutProblems) {
    std::vector<std::string> errors;
    const content::BoostersSpec spec = content::LoadBoosters(errors);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(spec.lists.size(), 2U) << "coins and XP in one list, speed in another";
    ASSERT_EQ(spec.lists[0].boosters.size(), 2U);
    EXPECT_EQ(spec.lists[0].boosters[0].kind, content::BoosterKind::Coins);
    EXPECT_EQ(spec.lists[0].boosters[1].kind, content::BoosterKind::XP);
    ASSERT_EQ(spec.lists[1].boosters.size(), 1U);
    EXPECT_EQ(spec.lists[1].boosters[0].kind, content::BoosterKind::Parameters);
    EXPECT_FALSE(spec.lists[1].boosters[0].changers.empty());
}

TEST(BoosterData, EveryProblemIsNamedWhereItIs) {
    std::vector<std::string> errors;
    // One pass reports the problems of the whole text and goes on after each. The first booster is
    // reported for its kind, yet its key 'K' still counts as taken for the second.
    content::ReadBoosters(R"({"lists": [{"id": "A", "name": "A", "boosters": [
        {"key": "K", "name": "n", "info": "i", "icon": "blob", "color": [1, 1, 1, 1], "kind": "Gold", "minutes": 5,
         "multiplier": 1, "currency": "plasma", "price": {"currency": "plasma", "amount": 10}},
        {"key": "K", "name": "n", "info": "i", "icon": "blob", "color": [1, 1, 1, 1], "kind": "Coins",
         "multiplier": 0, "currency": "gold", "price": {"currency": "genes", "amount": 1}},
        {"key": "P", "name": "n", "info": "i", "icon": "blob", "color": [1, 1, 1, 1], "kind": "Parameters",
         "minutes": 75, "changers": [{"parameter": "Luck", "value": 1}], "price": {"currency": "coins", "amount": 5}}]},
        {"id": "A", "name": "again", "boosters": []}]})",
                          errors);
    // Compared whole, so order and number count too. One mistake can give two lines: 75 minutes is
    // out of range and then leaves no duration, and the unknown 'Luck' leaves the third booster
    // without changers.
    const std::vector<std::string> expected = {
        "boosters.json: lists[0].boosters[0]: kind is Coins, XP or Parameters, not 'Gold'",
        "boosters.json: lists[0].boosters[1]: a booster must last some time",
        "boosters.json: lists[0].boosters[1]: 'multiplier' must be above 0",
        "boosters.json: lists[0].boosters[1]: 'currency' is plasma or genes, not 'gold'",
        "boosters.json: lists[0].boosters[1]: the key 'K' is taken",
        "boosters.json: lists[0].boosters[2]: 'minutes' is 75; it must be from 0 to 59",
        "boosters.json: lists[0].boosters[2]: a booster must last some time",
        "boosters.json: lists[0].boosters[2].price: 'currency' is plasma or genes, not 'coins'",
        "boosters.json: lists[0].boosters[2].changers[0]: unknown parameter 'Luck'",
        "boosters.json: lists[0].boosters[2]: a parameter booster needs changers",
        "boosters.json: lists[1]: the list id 'A' is taken",
    };
    EXPECT_EQ(errors, expected);
}

// The scenes as the game registers them.
class BoostersInScenes : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        engine::Display::UseNull({1280, 720});
        content::RegisterAll();
    }
    void TearDown() override { SceneController::sceneIsAlive = false; }
    // Clears the static flag before the load, as a test may open a second scene. The result is
    // returned so that the caller's ASSERT can stop the test.
    bool Open(const std::string& scene) {
        SceneController::sceneIsAlive = false;
        engine::SceneManager::LoadScene(scene);
        Step(2);
        return engine::SceneManager::GetActiveScene().name() == scene;
    }
    static CoinBooster* DoubleCoins() {
        return engine::Resources::Load<CoinBooster>(std::string(content::kBoostersFolder) + "DoubleCoins");
    }
    // Finds the outer object by name and returns its Shown child, whose active state tells whether
    // the list has a running booster.
    static engine::GameObject* Row(const std::string& list) {
        engine::GameObject* row = engine::GameObject::Find("Booster " + list);
        return row ? &row->transform().Find("Shown")->gameObject() : nullptr;
    }
    // A missing row or Time child gives an empty string, so the comparison fails with a message
    // instead of a crash.
    static std::string TimeShown(const std::string& list) {
        engine::GameObject* row = Row(list);
        auto* time = row ? row->transform().Find("Time") : nullptr;
        return time ? time->gameObject().GetComponent<engine::Text>()->text() : "";
    }
};

TEST_F(BoostersInScenes, ACoinBoosterStartedInTheMenuRunsOnAfterARestartAndPaysDoubleInPlay) {
    ASSERT_TRUE(Open("MainMenu"));
    ASSERT_NE(Row("Earnings"), nullptr) << "the menu shows each booster list";
    EXPECT_FALSE(Row("Earnings")->activeSelf()) << "nothing runs yet";
    ASSERT_NE(DoubleCoins(), nullptr);
    DoubleCoins()->Activate();
    Step();
    EXPECT_TRUE(Row("Earnings")->activeSelf());
    EXPECT_EQ(TimeShown("Earnings"), "00:30:00") << "the list holds a booster of an hour";

    Restart();
    engine::Display::UseNull({1280, 720});
    // Ten minutes pass with no scene loaded: 30:00 less 10:00 leaves 20:00, and the second played
    // in the match brings it to 19:59 or, if one more has ticked over, 19:58.
    wallClock().Advance(10min);
    ASSERT_TRUE(Open("Play"));
    StepSeconds(1.0f);
    ASSERT_NE(Row("Earnings"), nullptr) << "the match's HUD shows the lists too";
    EXPECT_TRUE(Row("Earnings")->activeSelf());
    const std::string shown = TimeShown("Earnings");
    EXPECT_TRUE(shown == "00:19:59" || shown == "00:19:58") << shown;
    EXPECT_FALSE(Row("Abilities")->activeSelf());

    auto* plasma = engine::Resources::Load<Economy::Coins::CoinManager>(content::kPlasmaPath);
    auto* player = engine::GameObject::Find("Player")->GetComponent<Zorv::Microbes::Microbe>();
    // Starting from zero makes the stored amount equal to what this one call pays: 7 x 2 = 14
    // here, and 7 once the booster has ended.
    engine::PlayerPrefs::SetInt("Plasma", 0);
    player->AddCoins(plasma, 7);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Plasma"), 14) << "the booster doubles what the player earns";

    // Together with the first 10 minutes this passes the half hour. Frames must still run
    // afterwards, because the clock alone does not end the booster.
    wallClock().Advance(20min);
    StepSeconds(1.5f);
    EXPECT_FALSE(DoubleCoins()->IsActive()) << "the HUD's listener ends it";
    EXPECT_FALSE(Row("Earnings")->activeSelf());
    engine::PlayerPrefs::SetInt("Plasma", 0);
    player->AddCoins(plasma, 7);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Plasma"), 7);
}

}  // namespace
