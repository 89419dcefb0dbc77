/*
 * Checks a spawner that places drops at the items of a microbe whose names match its settings.
 * Initialising the microbe's skin makes the spawner collect the matching items; its cycles then
 * spawn at one item after another and wrap round at the end. The fixture builds the microbe and
 * the spawner but leaves the skin to the tests, because the moment of InitSkin decides when items
 * are known. Spawned objects are recorded through OnSpawn, in spawn order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "customisation/skin.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "microbe/item.h"
#include "microbe/microbe.h"
#include "tests/support/headless.h"
#include "world/pool.h"
#include "world/spawn_on_microbe_items.h"

namespace {

using Zorv::Mechanics::Spawn::ItemSpawnSetting;
using Zorv::Mechanics::Spawn::SpawnOnMicrobeItems;
using Zorv::Microbes::Microbe;

// A microbe with a Trunk on its right, a Fin on top and a Trunk on its left, and a spawner
// of drops at its trunks.
class ItemSpawns : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        microbe = &Make("Cell").AddComponent<Microbe>();
        microbe->asyncAttachingDelay = 0.0f;
        // A turn of -90 degrees takes the up axis (0, 1) to (1, 0), so this item points away from
        // the centre, as the others do with their own angles.
        AddItem("Trunk", {1.0f, 0.0f}, -90.0f);
        AddItem("Fin", {0.0f, 1.0f}, 0.0f);
        AddItem("Trunk", {-1.0f, 0.0f}, 90.0f);
        {
            engine::BuildScope scope;
            spawner = &Make("Spawner").AddComponent<SpawnOnMicrobeItems>();
            spawner->original = engine::Template("Drop", [](engine::GameObject&) {});
            spawner->microbe = microbe;
            // The offset's z of 7 must not reach the drops, which are expected at z 0. No item is
            // called Horn, so the second setting has to add neither a cycle nor an error.
            spawner->settings = {{{0.0f, 0.5f, 7.0f}, "Trunk", true}, {{}, "Horn", true}};
            spawner->repeatingTime = 0.1f;
            spawner->activateOnStart = true;
            spawner->OnSpawn.AddListener([this](engine::GameObject* object) { spawned.push_back(object); });
        }
    }
    void AddItem(const std::string& name, engine::Vector2 at, float rotation) {
        engine::GameObject& object = Make(name, &microbe->transform());
        object.transform().SetLocalPosition({at.x, at.y, 0.0f});
        object.transform().SetLocalRotation(rotation);
        // The order of this list is the order of spawning, so the trunk on the right comes before
        // the one on the left.
        microbe->attachedItems.emplace_back(&object.AddComponent<Zorv::Microbes::Items::Item>());
    }
    // Converting to Vector2 drops z, so a check on depth has to read the position itself.
    static engine::Vector2 At(const engine::GameObject* object) { return object->transform().position(); }

    Microbe* microbe = nullptr;
    SpawnOnMicrobeItems* spawner = nullptr;
    std::vector<engine::GameObject*> spawned;
};

TEST_F(ItemSpawns, OneSpawnAtEachNamedItemInItemOrderTurnedWithIt) {
    microbe->InitSkin(std::make_shared<Zorv::Microbes::Skins::Skin>());
    // Far longer than two cycles of 0.1 s need, so a surplus cycle would show up as a third
    // object.
    StepSeconds(1.0f);
    EXPECT_EQ(spawner->cycles, 2) << "one cycle per trunk";
    ASSERT_EQ(spawned.size(), 2u);
    // Half a unit along each trunk's up axis: it points outward.
    EXPECT_NEAR(At(spawned[0]).x, 1.5f, 1e-5f);
    EXPECT_NEAR(At(spawned[0]).y, 0.0f, 1e-5f);
    EXPECT_NEAR(At(spawned[1]).x, -1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(spawned[0]->transform().position().z, 0.0f);
    EXPECT_NEAR(spawned[0]->transform().up().x, 1.0f, 1e-5f) << "it faces the way its item faces";
    EXPECT_FALSE(spawner->Active());
}

TEST_F(ItemSpawns, AfterTheLastOffsetTheNextSpawnIsAtTheFirstAgain) {
    microbe->InitSkin(std::make_shared<Zorv::Microbes::Skins::Skin>());
    StepSeconds(1.0f);
    // Two cycles have used both trunks and brought the index back to 0. This third spawn therefore
    // lands at 1 + 0.5 = 1.5 on the right and moves the index on to 1.
    spawner->Spawn();
    ASSERT_EQ(spawned.size(), 3u);
    EXPECT_NEAR(At(spawned[2]).x, 1.5f, 1e-5f);
    EXPECT_EQ(spawner->currentItemID, 1);
}

TEST_F(ItemSpawns, ASkinBuiltLaterStillSetsTheOffsets) {
    // Keeps the cycles from starting by themselves, so the filling of the item list can be seen
    // apart from the spawning.
    spawner->activateOnStart = false;
    Step();
    EXPECT_TRUE(spawner->items.empty());
    microbe->InitSkin(std::make_shared<Zorv::Microbes::Skins::Skin>());
    EXPECT_EQ(spawner->items.size(), 2u) << "set when the skin is initialised";
    spawner->Activate();
    StepSeconds(1.0f);
    EXPECT_EQ(spawned.size(), 2u);
}

TEST_F(ItemSpawns, NoMatchingItemMeansNoCyclesAndASpawnThatSaysSo) {
    // Leaves a setting that matches nothing. The cycle count comes from the matches found, so it
    // becomes 0 and an active spawner has nothing to do.
    spawner->settings = {{{}, "Horn", true}};
    microbe->InitSkin(std::make_shared<Zorv::Microbes::Skins::Skin>());
    StepSeconds(1.0f);
    EXPECT_EQ(spawner->cycles, 0);
    EXPECT_TRUE(spawned.empty());
    // A direct call bypasses the cycle count, so it has to cope with the empty item list itself;
    // it logs and spawns nothing.
    spawner->Spawn();
    EXPECT_TRUE(spawned.empty());
    EXPECT_TRUE(log().Contains("Spawner has no item to spawn at")) << log().Joined();
}

TEST_F(ItemSpawns, AnEmptyPoolWithOnlyPoolSpawnSkipsTheStep) {
    auto& pool = Make("Pool").AddComponent<Zorv::Mechanics::Pools::Pool>();
    // The pool is given no originals, so it has no object to hand out, and onlyPoolSpawn bars
    // falling back on the spawner's own template.
    pool.Init(&pool.transform(), "Drop");
    spawner->pool = &pool;
    spawner->onlyPoolSpawn = true;
    microbe->InitSkin(std::make_shared<Zorv::Microbes::Skins::Skin>());
    StepSeconds(1.0f);
    EXPECT_TRUE(spawned.empty());
    EXPECT_EQ(spawner->currentItemID, 0);
}

}  // namespace
