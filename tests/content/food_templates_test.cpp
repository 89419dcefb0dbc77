/*
 * Builds a player and the game's food from the loaded eating data, then checks what eaten food
 * pays, when it vanishes, and how a mouth and an enemy's drops are set up. SetUp fills eating,
 * registers the progression and food assets made from it, and keeps the level manager and player
 * that the tests share. Expected amounts are read from the same eating record, so new numbers in
 * the data need no change here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/eating_data.h"
#include "content/food_templates.h"
#include "content/microbe_body.h"
#include "content/play_scene.h"
#include "content/progression_assets.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/template.h"
#include "engine/physics/collider2d.h"
#include "engine/store/preference_store.h"
#include "microbe/catch.h"
#include "microbe/food.h"
#include "microbe/injurable.h"
#include "microbe/microbe.h"
#include "progression/level_manager.h"
#include "progression/price.h"
#include "tests/support/headless.h"

namespace {

using Zorv::Microbes::Microbe;

// The food and progression of the match, registered, with a player to eat.
class FoodTemplates : public testsupport::HeadlessTest {
protected:
    // The level manager can be loaded only once RegisterProgressionAssets has put it under its
    // path. The player gets its flag and its manager before the first frame runs. A failed ASSERT
    // here keeps the test body from running.
    void SetUp() override {
        std::vector<std::string> errors;
        eating = content::LoadEating(errors);
        ASSERT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
        content::RegisterProgressionAssets(eating, content::kLevelManagerPath);
        content::RegisterFood(eating);
        levels = engine::Resources::Load<Zorv::Player::Progress::LevelManager>(content::kLevelManagerPath);
        content::BodySpec body;
        body.sideBones = 8;
        player = &content::BuildMicrobeBody(Make("Player"), body);
        player->isPlayer = true;
        player->levelManager = levels;
        Step();
    }
    // Resources is reached through static calls, not through the fixture, so its registry is
    // emptied to keep one test's templates out of the next.
    void TearDown() override { engine::Resources::ClearRegistry(); }
    Food& Instantiate(const std::string& name) {
        const engine::Template* food = engine::Resources::LoadTemplate(content::FoodPath(name));
        EXPECT_NE(food, nullptr) << name;
        return *engine::Instantiate(*food).GetComponent<Food>();
    }

    content::EatingSpec eating;
    Zorv::Player::Progress::LevelManager* levels = nullptr;
    Microbe* player = nullptr;
};

TEST_F(FoodTemplates, EveryFoodIsTaggedForMouthsAndHasATrigger) {
    for (const content::FoodSpec& spec : eating.foods) {
        Food& food = Instantiate(spec.name);
        EXPECT_TRUE(food.gameObject().CompareTag("Food")) << spec.name;
        auto* trigger = food.GetComponent<engine::Collider2D>();
        ASSERT_NE(trigger, nullptr) << spec.name;
        EXPECT_TRUE(trigger->isTrigger()) << spec.name;
        EXPECT_EQ(food.xp, spec.xp) << spec.name;
        EXPECT_EQ(food.coins.size(), spec.coins.size()) << spec.name;
    }
}

TEST_F(FoodTemplates, EatenFoodPaysSwitchesItsTriggerOffAndGoesOnceSwallowed) {
    const content::FoodSpec* spec = eating.Food("Plasma drop");
    ASSERT_NE(spec, nullptr);
    Food& food = Instantiate("Plasma drop");
    // The Ref turns false once the food is destroyed, so it can still be asked after the object is
    // gone; the plain reference above can't.
    engine::Ref<Food> kept = &food;
    food.Activate(player);
    // These compare totals, not gains, so they rely on the player starting with no xp and no
    // plasma.
    EXPECT_EQ(levels->Xp(), spec->xp);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(eating.plasma.key), spec->coins[0].amount);
    EXPECT_EQ(levels->EarnedPlasma(), spec->coins[0].amount) << "the level manager counts the currency";
    EXPECT_FALSE(food.GetComponent<engine::Collider2D>()->enabled()) << "nothing catches it again";
    // Stops 0.1 s short of the swallow time; the 0.2 s below then ends about 0.1 s past it.
    StepSeconds(eating.swallowTime - 0.1f);
    EXPECT_TRUE(kept) << "it stays while it is swallowed";
    StepSeconds(0.2f);
    EXPECT_FALSE(kept);
}

TEST_F(FoodTemplates, AMouthStaysShutWhileItsMicrobeIsDead) {
    content::AddMouth(*player, eating.mouth, 1.0f);
    Catch* mouth = player->gameObject().GetComponentInChildren<Catch>();
    ASSERT_NE(mouth, nullptr);
    EXPECT_EQ(mouth->microbe.Get(), player);
    EXPECT_FALSE(mouth->disable);
    player->mainInjuring->Damage(1.0e6f);
    EXPECT_TRUE(mouth->disable) << "a dead microbe would swallow its own remains";
    player->Revive();
    player->mainInjuring->ResetInjurable();
    EXPECT_FALSE(mouth->disable);
}

TEST_F(FoodTemplates, EnemyDropsAreTheFoodTheDataNames) {
    content::AddDrops(*player, eating.enemyDrops);
    // Equal sizes are required first because the loop uses one index for both lists.
    ASSERT_EQ(player->drop.size(), eating.enemyDrops.size());
    for (size_t i = 0; i < player->drop.size(); ++i) {
        EXPECT_EQ(player->drop[i].obj.name(), eating.enemyDrops[i].food);
        EXPECT_FLOAT_EQ(player->drop[i].chance, eating.enemyDrops[i].chance);
    }
}

}  // namespace
