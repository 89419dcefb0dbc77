/*
 * Checks a spawner that picks templates by weighted chance and scatters copies around a target.
 * The choice is tested alone through GetRandomOption, with scripted draws for the exact borders
 * and a long run of real draws for the shares. The last test lets the spawner scatter as it wakes,
 * then finds the objects by name and checks their count, place, parent, scale, rotation and
 * activity.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "tests/foundation/scripted_draws.h"
#include "tests/support/headless.h"
#include "world/random_spawn.h"

namespace {

using Zorv::Mechanics::Spawn::RandomSpawn;
using Zorv::Mechanics::Spawn::SpawnOption;

// The root is built inactive, so an active object in a test was switched on by the spawn.
engine::Template Named(const char* name) {
    return engine::Template(name, [](engine::GameObject& root) { root.SetActive(false); });
}

// A scatter of big food (chance 2) and small food (chance 1).
class Scatter : public testsupport::HeadlessTest {
protected:
    // With awake left at its default, waking makes no objects, so a test sees only what it asks
    // for.
    RandomSpawn& Make2To1(engine::Vector2 awake = {}) {
        engine::BuildScope scope;  // the fields are set before it wakes, as in a scene
        engine::GameObject& object = Make("Scatter");
        auto& scatter = object.AddComponent<RandomSpawn>();
        scatter.options = {{2.0f, Named("Big")}, {1.0f, Named("Small")}};
        scatter.awakeSpawnBounds = awake;
        return scatter;
    }
    static std::vector<engine::GameObject*> Made() {
        std::vector<engine::GameObject*> made;
        for (engine::GameObject* object : engine::Runtime::Current().AllObjects()) {
            if (object->name == "Big" || object->name == "Small") made.push_back(object);
        }
        return made;
    }
};

TEST_F(Scatter, OptionsAreChosenByTheShareOfTheDrawTheirChanceCovers) {
    RandomSpawn& scatter = Make2To1();
    foundationtest::ScriptedDraws draws;
    struct Case {
        double unit;
        const char* chosen;
    };
    // Draws of 0 to 3: up to 2 covers the first option, the rest the second.
    const Case cases[] = {{0.0, "Big"}, {1.0, "Small"}, {2.0 / 3.0, "Big"}, {0.6668, "Small"}};
    // Each unit is scaled by the sum of chances, 3: 2/3 gives 2.0, still the first option, and
    // 0.6668 gives 2.0004, just past it.
    for (const Case& c : cases) {
        draws.Push(c.unit);
        const SpawnOption* option = scatter.GetRandomOption();
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->Obj().name(), c.chosen) << "draw " << c.unit;
    }
}

TEST_F(Scatter, ADrawOfTheWholeSumLeftOverByRoundingTakesTheLastOption) {
    RandomSpawn& scatter = Make2To1();
    // In single precision the sum 0.7 + 0.1 + 0.1, less the first two, is a crumb above the last 0.1.
    scatter.options = {{0.7f, Named("Big")}, {0.1f, Named("Small")}, {0.1f, Named("Small")}};
    foundationtest::ScriptedDraws draws;
    // Taking the chances off one by one leaves slightly more than the last option covers, so
    // without a fallback no option would be chosen.
    draws.Push(1.0);
    // Compared by address, because the last two options share the name Small.
    EXPECT_EQ(scatter.GetRandomOption(), &scatter.options[2]);
}

TEST_F(Scatter, TwoToOneChoosesTheFirstAboutTwoThirdsOfTheTime) {
    RandomSpawn& scatter = Make2To1();
    int big = 0;
    for (int i = 0; i < 3000; ++i) big += scatter.GetRandomOption()->Obj().name() == "Big";
    // One standard deviation of the share over 3000 draws is about 0.009, so the tolerance spans
    // more than three of them.
    EXPECT_NEAR(big / 3000.0, 2.0 / 3.0, 0.03);
}

TEST_F(Scatter, ASingleOptionIsAlwaysChosenAndNoneGivesNothing) {
    RandomSpawn& scatter = Make2To1();
    // The chance need not be 1: the draw is scaled to whatever the sum is.
    scatter.options = {{0.5f, Named("Small")}};
    foundationtest::ScriptedDraws draws;
    for (double unit : {0.0, 0.5, 1.0}) {
        draws.Push(unit);
        EXPECT_EQ(scatter.GetRandomOption(), &scatter.options[0]) << "draw " << unit;
    }
    scatter.options.clear();
    EXPECT_EQ(scatter.GetRandomOption(), nullptr);
    // With no option to pick, the spawn makes nothing and logs a message instead.
    scatter.Spawn();
    EXPECT_TRUE(Made().empty());
    EXPECT_TRUE(log().Contains("Scatter has no options to spawn from")) << log().Joined();
}

TEST_F(Scatter, AtCreationItScattersARandomCountAroundItsTargetTurnedScaledAndActive) {
    engine::GameObject& centre = Make("Centre");
    centre.transform().SetPosition({10.0f, -5.0f, 2.0f});
    engine::GameObject& parent = Make("Food");
    {
        // The spawner wakes when this scope closes, by which time its bounds, target and parent
        // are set. The scatter happens there, so no test code calls Spawn.
        engine::BuildScope scope;
        auto& scatter = Make("Scatter").AddComponent<RandomSpawn>();
        scatter.options = {{1.0f, Named("Small")}};
        // The count is drawn as a fraction and cut to a whole number: a draw of 8.9 gives 8, hence
        // 5 to 8 objects.
        scatter.awakeSpawnBounds = {5.0f, 8.9f};
        scatter.radiusBounds = {1.0f, 3.0f};
        scatter.scaleBounds = {0.5f, 2.0f};
        scatter.rotatingBounds = {-90.0f, 90.0f};
        scatter.target = &centre.transform();
        scatter.parent = &parent.transform();
    }
    const auto made = Made();
    EXPECT_GE(made.size(), 5u);
    EXPECT_LE(made.size(), 8u) << "the count is truncated";
    for (engine::GameObject* object : made) {
        const engine::Vector3 at = object->transform().position();
        // The radius is measured in the plane, and the depth is the target's own 2. The small
        // addition allows for rounding.
        EXPECT_LE(engine::Vector2::Distance({at.x, at.y}, {10.0f, -5.0f}), 3.0f + 1e-4f);
        EXPECT_FLOAT_EQ(at.z, 2.0f);
        EXPECT_EQ(object->transform().parent(), &parent.transform());
        const float scale = object->transform().localScale().x;
        EXPECT_GE(scale, 0.5f);
        EXPECT_LE(scale, 2.0f);
        EXPECT_LE(std::abs(object->transform().localRotation()), 90.0f + 1e-3f);
        EXPECT_TRUE(object->activeSelf());
    }
}

}  // namespace
