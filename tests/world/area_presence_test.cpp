/*
 * Follows an AreaPresence through its life: it registers with the world and the active area, is
 * moved, destroyed or returned to its pool when terminated, and may be replaced. A presence placed
 * by hand registers on its first frame, while a spawned one counts as soon as its spawner places
 * it. Tests therefore make the world first, step, and only then act on the presence. Replacements
 * wait in a spawner's queue and show up in the shared spawned list after a delay. The last test
 * covers the active area, which switches distant objects off and near ones on again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "tests/support/world_checks.h"
#include "tests/world/area_fixture.h"
#include "world/active_area.h"

namespace {

using namespace areatest;
using Zorv::World::Areas::ActiveArea;

bool Lists(const AreaWorld& world, const AreaPresence& presence) {
    // Compares addresses, so a second presence with the same key does not pass for the one asked
    // about.
    for (const auto& entry : world.Registered()) {
        if (entry == &presence) return true;
    }
    return false;
}

bool Lists(const ActiveArea& area, const AreaPresence& presence) {
    for (const auto& entry : area.activatingList) {
        if (entry == &presence) return true;
    }
    return false;
}

class Presence : public AreaTest {};

TEST_F(Presence, RegistersOnItsFirstFrameAndStandsForItsParent) {
    AreaWorld& world = MakeWorld([](AreaWorld&) {});
    AreaPresence& presence = MakePresence("Virus", {1.0f, 2.0f});
    EXPECT_FALSE(presence.IsRegistered());
    StepSeconds(1.0f);
    EXPECT_TRUE(presence.IsRegistered());
    EXPECT_TRUE(Lists(world, presence));
    EXPECT_EQ(presence.self.Get(), &presence.transform().parent()->gameObject());
    EXPECT_GT(presence.SpawnTime(), 0.0f) << "its spawn time is its first frame";
    // A full second has passed, yet the time is at most one frame: it is set once and does not
    // follow the clock.
    EXPECT_LE(presence.SpawnTime(), testsupport::kFrame);
}

TEST_F(Presence, OnARootObjectStandsForThatObjectAndTerminatingItDestroysIt) {
    MakeWorld([](AreaWorld&) {});
    engine::GameObject& root = Make("Rock");
    auto& presence = root.AddComponent<AreaPresence>();
    Step();
    ASSERT_EQ(presence.self.Get(), &root);
    // The presence goes down with its object, so after the step only this Ref may be used.
    engine::Ref<engine::GameObject> rock = &root;
    presence.Terminate();
    Step();
    EXPECT_FALSE(rock);
}

TEST_F(Presence, RemovingThePresenceAloneFromARootObjectLeavesTheObject) {
    AreaWorld& world = MakeWorld([](AreaWorld&) {});
    engine::GameObject& root = Make("Rock");
    engine::Ref<AreaPresence> presence = &root.AddComponent<AreaPresence>();
    Step();
    presence->TerminatePresenceOnly();
    Step();
    EXPECT_FALSE(presence);
    EXPECT_FALSE(root.IsDestroying());
    EXPECT_TRUE(world.Registered().empty());
}

TEST_F(Presence, ASpawnedObjectCountsFromTheMomentItsSpawnerPlacedIt) {
    AreaSpawner& virus = MakeSpawner("Virus", PresenceTemplate("Virus"));
    AreaWorld& world = MakeWorld([&](AreaWorld& w) { w.areaTags = {Tag("Virus", 2, &virus)}; });
    // No Step() has run yet, so these two were registered by the spawner's placing and not by
    // their first frame.
    EXPECT_EQ(world.RegisteredCount("Virus"), 2) << "counted before any frame";
    world.SpawnRandom("Virus");
    // The later spawn goes through the queue, and 0.52 s ends shortly after its delivery. The
    // further 0.5 s lets the new presence live its first frame, where a second registration would
    // raise the count to 4.
    StepSeconds(0.52f);
    ASSERT_EQ(spawned.size(), 3u);
    EXPECT_EQ(world.RegisteredCount("Virus"), 3) << "counted in the frame its spawner placed it";
    StepSeconds(0.5f);
    EXPECT_EQ(world.RegisteredCount("Virus"), 3) << "its first frame registers it no second time";
}

// Where a destroyed presence stands and what it carries, and whether it is replaced.
struct DestructionCase {
    const char* name;
    // The scene's state at the moment of destruction only; the test raises the flag again before
    // it waits.
    bool sceneAlive;
    // Gives the root a pool object that the presence names, though no pool owns it.
    bool pooled;
    bool disableReplacing;
    bool replaceAfterDestruction;
    const char* key;
    bool replaced;
};

class PresenceDestruction : public AreaTest, public ::testing::WithParamInterface<DestructionCase> {};

TEST_P(PresenceDestruction, LeavesEveryListAndIsReplacedOnlyInALiveSceneWhenNothingRefusesIt) {
    const DestructionCase& c = GetParam();
    engine::GameObject& camera = Make("Camera");
    camera.tag = engine::Camera::kMainCameraTag;
    camera.AddComponent<engine::Camera>();
    ActiveArea& area = Make("Active Area").AddComponent<ActiveArea>();
    // Wide enough that the object at (1, 1) stays switched on, so the active area plays no part in
    // the outcome.
    area.radius.SetBaseValue(100.0f);
    AreaSpawner& virus = MakeSpawner("Virus", PresenceTemplate("Virus"));
    AreaWorld& world = MakeWorld([&](AreaWorld& w) {
        // With an amount of 0 nothing spawns at the start, so whatever appears in the spawned list
        // is a replacement.
        w.areaTags = {Tag("Virus", 0, &virus)};
        w.areaTags[0].disableReplacing = c.disableReplacing;
    });
    AreaPresence& presence = MakePresence(c.key, {1.0f, 1.0f});
    presence.replaceAfterDestruction = c.replaceAfterDestruction;
    if (c.pooled)
        presence.selfPoolObject = &presence.transform().parent()->gameObject().AddComponent<PoolObject>();
    Step();
    // Both lists must hold the presence first, or finding them empty afterwards would prove
    // nothing.
    ASSERT_TRUE(Lists(world, presence));
    ASSERT_TRUE(Lists(area, presence));

    UI::MainMenu::SceneController::sceneIsAlive = c.sceneAlive;
    engine::Destroy(presence.self.Get());
    Step();
    EXPECT_TRUE(world.Registered().empty()) << "a destroyed presence leaves the world's list";
    EXPECT_TRUE(area.activatingList.empty()) << "and the active area's";
    // Raised before the wait so that a request made during the unload could still be delivered and
    // noticed. The decision has to fall when the object is destroyed.
    UI::MainMenu::SceneController::sceneIsAlive = true;
    StepSeconds(1.0f);
    EXPECT_EQ(spawned.size(), c.replaced ? 1u : 0u);
}

// The first row is the only one that ends in a replacement. The others each switch one condition
// against it, except the pooled object in an unloading scene, which combines two.
INSTANTIATE_TEST_SUITE_P(
    Cases, PresenceDestruction,
    ::testing::Values(
        DestructionCase{"LiveIsReplaced", true, false, false, true, "Virus", true},
        DestructionCase{"UnloadingIsNot", false, false, false, true, "Virus", false},
        DestructionCase{"PooledIsNot", true, true, false, true, "Virus", false},
        DestructionCase{"PooledWhileUnloadingIsNot", false, true, false, true, "Virus", false},
        DestructionCase{"ATagThatRefusesReplacingIsNot", true, false, true, true, "Virus", false},
        DestructionCase{"APresenceThatRefusesItIsNot", true, false, false, false, "Virus", false},
        DestructionCase{"AnUnknownKeyIsNot", true, false, false, true, "Unknown", false}),
    [](const ::testing::TestParamInfo<DestructionCase>& row) { return std::string(row.param.name); });

class Termination : public AreaTest {
protected:
    // The world must exist before any presence is made. Its spawnAt keeps the default (50, 60),
    // which is where a moved presence ends up.
    void SetUp() override {
        world = &MakeWorld([](AreaWorld&) {});
    }
    AreaWorld* world = nullptr;
};

TEST_F(Termination, AYoungPresenceThatMayMoveIsMovedKeepingItsDepth) {
    AreaPresence& presence = MakePresence("Virus", {1.0f, 1.0f});
    presence.destroyOnly = false;
    presence.transform().parent()->SetPosition({1.0f, 1.0f, 7.0f});
    // The default life time lies between the 29 s used here and the 31 s of the next test, so the
    // same call moves the object here and destroys it there.
    StepSeconds(29.0f);
    presence.Terminate();
    Step();
    ASSERT_TRUE(presence.self);
    // Only x and y come from the world's spawn position; the z of 7 is the object's own.
    EXPECT_EQ(presence.self->transform().position(), (engine::Vector3{50.0f, 60.0f, 7.0f}));
}

TEST_F(Termination, OnceOlderThanItsLifeTimeItIsDestroyed) {
    AreaPresence& presence = MakePresence("Virus", {1.0f, 1.0f});
    presence.destroyOnly = false;
    engine::Ref<engine::GameObject> object = &presence.transform().parent()->gameObject();
    StepSeconds(31.0f);
    presence.Terminate();
    Step();
    EXPECT_FALSE(object);
}

TEST_F(Termination, ADestroyOnlyPresenceIsDestroyedAtOnceAndAPooledOneGoesBackToItsPool) {
    AreaPresence& young = MakePresence("Virus", {1.0f, 1.0f});
    engine::Ref<engine::GameObject> youngObject = &young.transform().parent()->gameObject();
    AreaSpawner& spawner = MakePooledSpawner("Food", PooledPresenceTemplate("Food"), 1);
    // The world has no tag for this spawner, so its start-up does not initialise it.
    spawner.Init();
    spawner.SpawnRandom({2.0f, 2.0f, 0.0f});
    ASSERT_EQ(spawned.size(), 1u);
    Step();
    auto* pooled = spawned[0]->GetComponentInChildren<AreaPresence>();
    ASSERT_TRUE(pooled->IsRegistered());

    young.Terminate();
    pooled->Terminate();
    Step();
    EXPECT_FALSE(youngObject);
    // Being pooled decides the outcome: the same call that destroys the plain object leaves this
    // one alive, back in its pool and out of the world's list.
    ASSERT_FALSE(spawned[0]->IsDestroying());
    EXPECT_EQ(spawned[0]->GetComponent<PoolObject>()->Mode(), Zorv::Mechanics::Pools::PoolObjectMode::Pool);
    EXPECT_FALSE(pooled->IsRegistered());
    EXPECT_TRUE(world->Registered().empty());
    EXPECT_EQ(testsupport::PoolBreak(*spawner.pool), std::nullopt);
}

class PooledPresence : public AreaTest {};

TEST_F(PooledPresence, APushedObjectLeavesTheWorldAndArrivesAgainWhereItsSpawnerPlacesIt) {
    AreaSpawner& food = MakePooledSpawner("Food", PooledPresenceTemplate("Food"), 1);
    NotingWorld& world = MakeWorld([&](AreaWorld& w) { w.areaTags = {Tag("Food", 1, &food)}; });
    ASSERT_EQ(spawned.size(), 1u);
    engine::GameObject& object = *spawned[0];
    auto& pooled = *object.GetComponent<PoolObject>();
    auto& presence = *object.GetComponentInChildren<AreaPresence>(true);
    Step();
    ASSERT_TRUE(Lists(world, presence));

    // Takes effect within the call: the list and the active flag are read with no step in between.
    pooled.Push();
    EXPECT_FALSE(Lists(world, presence));
    EXPECT_FALSE(object.activeSelf());
    pooled.Push();
    EXPECT_EQ(testsupport::PoolBreak(*food.pool), std::nullopt) << "pushed twice, listed once";

    world.spawnAt = engine::Vector2{-4.0f, 3.0f};
    world.SpawnRandom("Food");
    // The request is still queued at 0.4 s and delivered by 0.6 s. Until then the object must not
    // count, or the world would have it registered at its old place.
    StepSeconds(0.4f);
    EXPECT_FALSE(Lists(world, presence)) << "it waits in the spawner's queue";
    StepSeconds(0.2f);
    ASSERT_EQ(spawned.size(), 2u);
    // The pool has one object, so the second entry in the list can only be the first object again.
    EXPECT_EQ(spawned[1], &object) << "the pool hands the same object out";
    EXPECT_TRUE(Lists(world, presence));
    EXPECT_EQ(world.RegisteredCount("Food"), 1);
    EXPECT_EQ(presence.Position(), (engine::Vector2{-4.0f, 3.0f})) << "registered where it was placed";
}

TEST_F(PooledPresence, ReplacingOnThePushRestocksTheTag) {
    AreaSpawner& food = MakePooledSpawner("Food", PooledPresenceTemplate("Food", true), 2);
    AreaWorld& world = MakeWorld([&](AreaWorld& w) { w.areaTags = {Tag("Food", 1, &food)}; });
    ASSERT_EQ(spawned.size(), 1u);
    Step();

    // The count falls to 0 at once, and the replacement requested by the push brings it back to 1
    // after the queue's delay. Without restocking, a pushed object is not replaced.
    spawned[0]->GetComponent<PoolObject>()->Push();
    EXPECT_EQ(world.RegisteredCount("Food"), 0);
    StepSeconds(0.6f);
    EXPECT_EQ(spawned.size(), 2u);
    EXPECT_EQ(world.RegisteredCount("Food"), 1);
    EXPECT_EQ(testsupport::PoolBreak(*food.pool), std::nullopt);
}

class Activity : public AreaTest {
protected:
    void SetUp() override {
        engine::GameObject& camera = Make("Camera");
        camera.tag = engine::Camera::kMainCameraTag;
        // The radius is the base value plus the camera's size less 10: 8 + 12 - 10 = 10 here, and
        // 8 + 7 - 10 = 5 at a size of 7, so a small view narrows it too.
        camera.AddComponent<engine::Camera>().SetOrthographicSize(12.0f);
        area = &Make("Active Area").AddComponent<ActiveArea>();
        area->radius.SetBaseValue(8.0f);
        MakeWorld([](AreaWorld&) {});
    }
    ActiveArea* area = nullptr;
};

TEST_F(Activity, TheRadiusWidensWithTheCameraBeyondASizeOfTen) {
    EXPECT_FLOAT_EQ(area->Radius(), 10.0f);
    engine::Camera::main()->SetOrthographicSize(7.0f);
    EXPECT_FLOAT_EQ(area->Radius(), 5.0f);
}

TEST_F(Activity, AFarPresenceIsSwitchedOffAtTheNextCheckAndOnAgainOnceNear) {
    AreaPresence& presence = MakePresence("Virus", {5.0f, 0.0f});
    // Stands at the same distance as the next presence, so alwaysActive alone accounts for the
    // difference between them.
    AreaPresence& always = MakePresence("Virus", {30.0f, 0.0f});
    always.alwaysActive = true;
    AreaPresence& far = MakePresence("Virus", {30.0f, 0.0f});
    Step();
    engine::GameObject& object = *presence.self;
    EXPECT_TRUE(object.activeSelf());
    EXPECT_TRUE(always.self->activeSelf());
    EXPECT_FALSE(far.self->activeSelf()) << "checked on arrival";

    area->Add(presence);
    EXPECT_EQ(area->activatingList.size(), 3u) << "listed once";
    // Half a unit beyond the radius of 10, while 9.9 below is just within it. Checks come 3 s
    // apart, so 2.5 s shows no change and 2.5 + 0.6 s does.
    object.transform().SetPosition({10.5f, 0.0f, 0.0f});
    StepSeconds(2.5f);
    EXPECT_TRUE(object.activeSelf()) << "no check before 3 s";
    StepSeconds(0.6f);
    EXPECT_FALSE(object.activeSelf());
    object.transform().SetPosition({0.0f, 9.9f, 0.0f});
    // The area has to keep a switched-off object in its list, since it is the area's check that
    // turns the object on again.
    StepSeconds(3.0f);
    EXPECT_TRUE(object.activeSelf());
    EXPECT_TRUE(always.self->activeSelf()) << "never switched off";
}

}  // namespace
