/*
 * Checks the rules of a battle royale world: who is listed, what the shrinking death radius does,
 * where objects are placed, and how switched-off contestants are simulated. The fixture sets round
 * numbers for the radii and powers, and a test changes them through the function it gives
 * MakeWorld. Much of the behaviour runs on the clock, so tests step frames; the sweep and the
 * simulation can also be called directly to see one pass on its own. The last tests attach a ring,
 * which follows the world's radius and sizes a sprite and particles by it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "foundation/tap_owner.h"
#include "microbe/injurable.h"
#include "microbe/item.h"
#include "microbe/item_point.h"
#include "microbe/microbe.h"
#include "microbe/motion.h"
#include "tests/world/area_fixture.h"
#include "world/ai_battle_royal_modifier.h"
#include "world/ai_controller.h"
#include "world/battle_royal_ring.h"
#include "world/battle_royal_world.h"

namespace {

using namespace areatest;
using engine::Vector2;
using engine::Vector3;
using Zorv::Microbes::Microbe;
using Zorv::World::Areas::BattleRoyal::BattleRoyalRing;
using Zorv::World::Areas::BattleRoyal::BattleRoyalWorld;
using Zorv::World::Areas::BattleRoyal::TransformSizeMultiplier;

// Leaves out z, because the radii are measured in the plane while objects may lie at different
// depths.
float Distance2D(Vector3 a, Vector3 b) {
    return Vector2::Distance({a.x, a.y}, {b.x, b.y});
}

// A battle royale around the origin: a death radius of 50, a spawn ring from 60 to 70, a
// dead zone that takes 7 HP, fights within 4 and bodies kept 1 from their midpoint.
class BattleRoyale : public AreaTest {
protected:
    template <class Set>
    BattleRoyalWorld& MakeWorld(Set set) {
        // Holds back the world's creation step until the scope ends, so start spawns and respawns
        // see the settings below.
        engine::BuildScope scope;
        auto& made = Make("World").AddComponent<BattleRoyalWorld>();
        made.camera = &Make("Camera");
        // These are defaults: the caller's function runs after them and can replace them.
        made.SetDeathRadius(50.0f);
        made.spawnRingRadius = {60.0f, 70.0f};
        made.SetDeadZonePower(7.0f);
        made.unActiveFightRadius = 4.0f;
        made.unActivePhysycalRadius = 1.0f;
        made.aliveStatus = &Make("Alive").AddComponent<engine::Text>();
        set(made);
        return made;
    }
    BattleRoyalWorld& MakeWorld() {
        return MakeWorld([](BattleRoyalWorld&) {});
    }
    // An attack item of the power: the microbe's combat power becomes 1 + power.
    void GivePower(Microbe& microbe, float power) {
        engine::GameObject& held = Make(microbe.gameObject().name + " Item", &microbe.transform());
        auto& item = held.AddComponent<Zorv::Microbes::Items::Item>();
        auto& point = held.AddComponent<Zorv::Microbes::Items::ItemPoint>();
        point.power = power;
        item.points = {&point};
        microbe.attachedItems.emplace_back(&item);
    }
    // Contestants start at 100 unless a test passes another health to MakeContestant.
    static float Hp(const Microbe& microbe) { return microbe.mainInjuring->Health(); }
    static std::string Alive(const BattleRoyalWorld& world) { return world.aliveStatus->text(); }
};

TEST_F(BattleRoyale, WithTwentyContestantsTheFirstOutIsToldPlaceTwentyAndTheCounterReads19Of20) {
    BattleRoyalWorld& world = MakeWorld();
    std::vector<Microbe*> contestants;
    for (int i = 0; i < 20; ++i)
        contestants.push_back(
            &MakeContestant("Contestant " + std::to_string(i), {static_cast<float>(i), 0.0f}));
    std::vector<int> places;
    // The place told is the number of contestants listed just before this one leaves: 20 for the
    // first, 19 for the second.
    world.OnMicrobeOut.AddListener([&](int place) { places.push_back(place); });
    Step();
    EXPECT_EQ(world.MaxMicrobes(), 20);
    EXPECT_EQ(Alive(world), "20/20");

    // Which contestant goes does not matter: the place depends on the order of leaving, not on the
    // order of joining.
    engine::Destroy(&contestants[3]->gameObject());
    Step();
    EXPECT_EQ(places, std::vector<int>{20});
    // The left number follows the list, while the right one keeps the full count of 20.
    EXPECT_EQ(Alive(world), "19/20");
    EXPECT_EQ(world.ListedCount(), 19);
    EXPECT_TRUE(world.Lists(*contestants[4]));
    engine::Destroy(&contestants[7]->gameObject());
    Step();
    EXPECT_EQ(places, (std::vector<int>{20, 19}));
    EXPECT_EQ(Alive(world), "18/20");
}

TEST_F(BattleRoyale, AContestantThatDiesAndStaysIsStillListed) {
    BattleRoyalWorld& world = MakeWorld();
    Microbe& dead = MakeContestant("Dead", {0.0f, 0.0f});
    MakeContestant("Alive", {3.0f, 0.0f});
    Step();
    dead.mainInjuring->Damage(1000.0f);
    Step();
    ASSERT_FALSE(dead.IsAlive());
    // The list follows the existence of the object and not its health.
    EXPECT_TRUE(world.Lists(dead));
    EXPECT_EQ(Alive(world), "2/2");
}

TEST_F(BattleRoyale, APresenceOfTheContestantKeyWithoutAMicrobeIsNoContestant) {
    BattleRoyalWorld& world = MakeWorld();
    MakePresence("Player", {0.0f, 0.0f});
    Step();
    // It is registered as a presence, but having no microbe it counts neither in the list nor in
    // the maximum.
    EXPECT_EQ(world.Registered().size(), 1u);
    EXPECT_EQ(world.ListedCount(), 0);
    EXPECT_EQ(world.MaxMicrobes(), 0);
}

TEST_F(BattleRoyale, LeavingTheSceneTellsNoPlace) {
    BattleRoyalWorld& world = MakeWorld();
    Microbe& contestant = MakeContestant("Contestant", {0.0f, 0.0f});
    MakeContestant("Other", {3.0f, 0.0f});
    int told = 0;
    world.OnMicrobeOut.AddListener([&](int) { ++told; });
    Step();
    // Cleared before the removal, so the world takes the leaving for the scene being closed and
    // reports no place.
    UI::MainMenu::SceneController::sceneIsAlive = false;
    engine::Destroy(&contestant.gameObject());
    Step();
    EXPECT_EQ(told, 0);
    EXPECT_EQ(world.ListedCount(), 1) << "it still leaves the list";
}

TEST_F(BattleRoyale, AnAIContestantIsTiedToTheWorld) {
    BattleRoyalWorld& world = MakeWorld();
    Microbe& thinking = MakeContestant("Thinking", {0.0f, 0.0f});
    // The controller is what makes the world add the modifier; the player, which has none, is left
    // without.
    auto& controller = thinking.gameObject().AddComponent<Zorv::Microbes::Control::AI::AIController>();
    Microbe& player = MakeContestant("Player", {2.0f, 0.0f});
    Step();
    using Zorv::Microbes::Control::AI::AIBattleRoyalModifier;
    auto* modifier = thinking.GetComponent<AIBattleRoyalModifier>();
    ASSERT_NE(modifier, nullptr);
    EXPECT_EQ(modifier->controller.Get(), &controller);
    EXPECT_EQ(modifier->battleRoyalWorld.Get(), &world);
    EXPECT_EQ(player.GetComponent<AIBattleRoyalModifier>(), nullptr);
}

TEST_F(BattleRoyale, AnAIContestantNearTheEdgeIsPulledToTheCentreHarderAsTheRingCloses) {
    engine::Transform& centre = Make("Centre").transform();
    BattleRoyalWorld& world = MakeWorld([&](BattleRoyalWorld& w) { w.target = &centre; });
    Microbe& thinking = MakeContestant("Thinking", {0.0f, 48.0f});
    auto& controller = thinking.gameObject().AddComponent<Zorv::Microbes::Control::AI::AIController>();
    // The pull is 100 x distance / radius - 90: nought at 0.9 of the radius and 10 at its edge. At
    // 48 of 50 it is 96 - 90 = 6. Position and radius are read afresh on each call, as the
    // contestant may move and the radius shrinks.
    const auto expected = [&] {
        return 100.0f * Distance2D(thinking.transform().position(), centre.position()) / world.DeathRadius() -
               90.0f;
    };
    Step();
    Step();
    ASSERT_EQ(controller.externalFactors[0]->obj.Get(), &centre);
    const float first = controller.externalFactors[0]->factor;
    EXPECT_NEAR(first, expected(), 0.1f);
    // In 8 seconds the radius falls from 50 to about 42, so a contestant still at 48 would be
    // pulled with about 114 - 90 = 24.
    StepSeconds(8.0f);
    EXPECT_NEAR(controller.externalFactors[0]->factor, expected(), 0.1f);
    EXPECT_GT(controller.externalFactors[0]->factor, first + 10.0f);
}

TEST_F(BattleRoyale, TheDeathRadiusShrinksByOneASecondAndPastZero) {
    BattleRoyalWorld& world = MakeWorld([](BattleRoyalWorld& w) { w.SetDeathRadius(2.0f); });
    StepSeconds(5.0f);
    // 2 - 5 = -3: the radius is not held at zero, so code that reads it must cope with a negative
    // one.
    EXPECT_NEAR(world.DeathRadius(), -3.0f, 0.05f);
}

TEST_F(BattleRoyale, AContestantInTheDeadZoneIsHurtAtEachSweepUntilItComesBack) {
    BattleRoyalWorld& world = MakeWorld();
    // 1 beyond the radius and its margin, with the radius shrinking under it.
    Microbe& outside = MakeContestant("Outside", {50.0f + 30.0f + 1.0f, 0.0f});
    Microbe& inside = MakeContestant("Inside", {10.0f, 0.0f});
    Step();
    EXPECT_FLOAT_EQ(Hp(outside), 93.0f) << "the first sweep runs on the first frame";
    // Sweeps come two seconds apart. The first ran on the first frame, so 1.9 seconds bring none
    // and the next 0.2 bring the second: 93 - 7 = 86.
    StepSeconds(1.9f);
    EXPECT_FLOAT_EQ(Hp(outside), 93.0f) << "nothing between sweeps";
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(Hp(outside), 86.0f);
    outside.transform().SetPosition({5.0f, 0.0f, 0.0f});
    // Long enough for two more sweeps, which would have taken another 14.
    StepSeconds(4.0f);
    EXPECT_FLOAT_EQ(Hp(outside), 86.0f) << "back inside, it is left alone";
    EXPECT_FLOAT_EQ(Hp(inside), 100.0f);
    EXPECT_EQ(world.ListedCount(), 2) << "contestants are hurt, never removed";
}

TEST_F(BattleRoyale, TheDeadZoneKillsAContestantThatStaysOutOnce) {
    BattleRoyalWorld& world = MakeWorld();
    // At 90 it lies beyond 50 + 30 from the start, and its health of 10 lasts for two sweeps: 10 -
    // 7 = 3, then 0.
    Microbe& outside = MakeContestant("Outside", {90.0f, 0.0f}, 10.0f);
    int deaths = 0;
    outside.mainInjuring->OnDeath.AddListener([&](Zorv::Mechanics::Injurable*, float) { ++deaths; });
    StepSeconds(1.0f);
    EXPECT_TRUE(outside.IsAlive());
    // Sweeps at about 2, 4 and 6 seconds fall in this time. The first of them kills, and the later
    // ones must not raise OnDeath again.
    StepSeconds(5.5f);
    EXPECT_FALSE(outside.IsAlive()) << "7 and then the last 3";
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(world.Lists(outside)) << "its body stays, and so does its place";
}

struct FoodCase {
    const char* name;
    // Forbids moving the food, however young it is.
    bool destroyOnly;
    // Seconds lived before the sweep, to be compared with the maxLifeTime of 30 set in the test.
    float ageAtSweep;
    const char* fate;  // "moved" or "destroyed"
};

class DeadZoneFood : public BattleRoyale, public ::testing::WithParamInterface<FoodCase> {};

TEST_P(DeadZoneFood, IsTerminatedMovedOntoTheRingWhenYoungAndAllowedToMove) {
    const FoodCase& c = GetParam();
    // So wide that the sweeps during ageing do not reach the food: after 31 seconds the radius is
    // still about 969.
    BattleRoyalWorld& world = MakeWorld([](BattleRoyalWorld& w) { w.SetDeathRadius(1000.0f); });
    AreaPresence& food = MakePresence("Food", {0.0f, 0.0f});
    food.destroyOnly = c.destroyOnly;
    food.maxLifeTime = 30.0f;
    StepSeconds(c.ageAtSweep);
    // Taken beforehand, because the Ref turns null when the object is destroyed and so tells the
    // two fates apart.
    engine::Ref<engine::GameObject> object = food.self;
    ASSERT_TRUE(object);
    // Even the origin is now in the dead zone: its distance of 0 exceeds -100 + 30 = -70.
    world.SetDeathRadius(-100.0f);
    // Called directly so that the test does not depend on when the next sweep is due.
    world.CheckPresences();
    Step();
    if (std::string(c.fate) == "moved") {
        ASSERT_TRUE(object);
        const float radius = Distance2D(object->transform().position(), {});
        EXPECT_GE(radius, 60.0f);
        EXPECT_LE(radius, 70.0f);
    } else {
        EXPECT_FALSE(object);
    }
}

// An age of 1 is within the life of 30 and 31 is past it. The last case is young, so destroyOnly
// alone decides its fate.
INSTANTIATE_TEST_SUITE_P(Cases, DeadZoneFood,
                         ::testing::Values(FoodCase{"YoungAndMovableIsMoved", false, 1.0f, "moved"},
                                           FoodCase{"OldIsDestroyed", false, 31.0f, "destroyed"},
                                           FoodCase{"DestroyOnlyIsDestroyed", true, 1.0f, "destroyed"}),
                         [](const ::testing::TestParamInfo<FoodCase>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(BattleRoyale, StartSpawnsFallInsideTheDeathCircleAndLaterOnesOnTheRingWithTheTagsOffset) {
    AreaSpawner& food = MakeSpawner("Food", PresenceTemplate("Food"));
    BattleRoyalWorld& world = MakeWorld([&](BattleRoyalWorld& w) {
        w.areaTags = {Tag("Food", 40, &food)};
        // Shifts the ring for this tag from 60..70 to 65..75.
        w.areaTags[0].spawnOffset = 5.0f;
        // Away from the origin, so places measured from the wrong centre would fail.
        w.target = &Make("Target").transform();
        w.target->SetPosition({100.0f, -20.0f, 0.0f});
    });
    ASSERT_EQ(spawned.size(), 40u) << "the start spawns at once";
    float farthest = 0.0f;
    for (engine::GameObject* object : spawned) {
        farthest = std::max(farthest, Distance2D(object->transform().position(), {100.0f, -20.0f, 0.0f}));
        EXPECT_FLOAT_EQ(object->transform().position().z, 0.0f);
    }
    EXPECT_LE(farthest, 50.0f);
    // Forty places make it very unlikely that chance alone leaves the outer part empty.
    EXPECT_GT(farthest, 35.0f) << "spread over the circle";

    // Drops the start spawns so that the list holds the ring spawns alone.
    spawned.clear();
    world.SetDeathRadius(1000.0f);  // nothing strays into the dead zone
    for (int i = 0; i < 20; ++i) world.SpawnRandom("Food");
    // Twenty queued requests half a second apart need 10 seconds.
    StepSeconds(12.0f);
    ASSERT_EQ(spawned.size(), 20u);
    for (engine::GameObject* object : spawned) {
        const float radius = Distance2D(object->transform().position(), {100.0f, -20.0f, 0.0f});
        EXPECT_GE(radius, 65.0f - 1e-3f);
        EXPECT_LE(radius, 75.0f + 1e-3f);
    }
}

TEST_F(BattleRoyale, ObjectsToRespawnGoOntoTheRingWithoutOffsetAtDepthZero) {
    engine::Transform& player = Make("Player").transform();
    player.SetPosition({0.0f, 0.0f, 3.0f});
    // No step follows: the respawn is part of the world's creation.
    MakeWorld([&](BattleRoyalWorld& w) { w.objectsToRespawn = {&player}; });
    const float radius = Distance2D(player.position(), {});
    EXPECT_GE(radius, 60.0f - 1e-3f);
    EXPECT_LE(radius, 70.0f + 1e-3f);
    EXPECT_FLOAT_EQ(player.position().z, 0.0f);
}

TEST_F(BattleRoyale, RelocationsOfAnUnknownKeyTakeNoOffset) {
    AreaSpawner& food = MakeSpawner("Food", PresenceTemplate("Food"));
    BattleRoyalWorld& world = MakeWorld([&](BattleRoyalWorld& w) {
        w.areaTags = {Tag("Food", 0, &food)};
        // If this offset were taken for the stray, it would land between 110 and 120.
        w.areaTags[0].spawnOffset = 50.0f;
    });
    AreaPresence& stray = MakePresence("Stray", {0.0f, 0.0f});
    Step();
    // The place on the ring is drawn at random, so the relocation is repeated to try many of them.
    for (int i = 0; i < 30; ++i) {
        world.RespawnObject(stray);
        const float radius = Distance2D(stray.self->transform().position(), {});
        EXPECT_GE(radius, 60.0f - 1e-3f);
        EXPECT_LE(radius, 70.0f + 1e-3f);
    }
}

// Two contestants switched off far from the camera, 0.5 apart: they part to 2 apart about
// their midpoint and hurt each other by how close they were.
TEST_F(BattleRoyale, TwoSwitchedOffContestantsTooCloseFightAndPartToTwiceThePhysicalRadius) {
    BattleRoyalWorld& world = MakeWorld();
    Microbe& one = MakeContestant("One", {10.0f, 0.0f});
    Microbe& other = MakeContestant("Other", {10.3f, 0.4f});
    // The depth counts in the distance between the two: the root of 0.09 + 0.16 + 0.25 = 0.5 is
    // about 0.707, against 0.5 in the plane.
    one.transform().SetPosition({10.0f, 0.0f, 0.5f});
    GivePower(one, 9.0f);
    GivePower(other, 19.0f);
    // Run while both are active, so that they are listed before being switched off; the simulation
    // deals with inactive contestants.
    Step();
    one.gameObject().SetActive(false);
    other.gameObject().SetActive(false);
    const float d = Vector3::Distance(one.transform().position(), other.transform().position());
    // A hit weakens linearly with distance, from full at 0 to nothing at the fight radius of 4.
    // Here k is 1 - 0.707 / 4 = 0.823, so One loses 0.823 x 20 = 16.5 to Other's power of 1 + 19,
    // and Other loses 0.823 x 10 = 8.2.
    const float k = 1.0f - d / 4.0f;
    const Vector2 middle{10.15f, 0.2f};
    world.Simulate();
    EXPECT_NEAR(Hp(one), 100.0f - k * 20.0f, 1e-3f);
    EXPECT_NEAR(Hp(other), 100.0f - k * 10.0f, 1e-3f);
    const Vector3 a = one.transform().position();
    const Vector3 b = other.transform().position();
    EXPECT_NEAR(Vector3::Distance(a, b), 2.0f, 1e-4f);
    // Parting places both in the plane, so the depth of 0.5 is lost.
    EXPECT_FLOAT_EQ(a.z, 0.0f);
    EXPECT_FLOAT_EQ(b.z, 0.0f);
    EXPECT_NEAR(a.x + b.x, 2.0f * middle.x, 1e-4f) << "about their midpoint";
    EXPECT_NEAR(a.y + b.y, 2.0f * middle.y, 1e-4f);
    EXPECT_LT(a.x, b.x) << "each keeps its side";
}

TEST_F(BattleRoyale, TwoSwitchedOffContestantsAtOnePointPartAlongSomeDirection) {
    BattleRoyalWorld& world = MakeWorld();
    Microbe& one = MakeContestant("One", {5.0f, 5.0f});
    Microbe& other = MakeContestant("Other", {5.0f, 5.0f});
    Step();
    one.gameObject().SetActive(false);
    other.gameObject().SetActive(false);
    // The difference of the positions is zero and has no direction, so one must be chosen;
    // dividing by its length would give NaN.
    world.Simulate();
    const Vector3 a = one.transform().position();
    const Vector3 b = other.transform().position();
    ASSERT_FALSE(std::isnan(a.x) || std::isnan(b.x));
    EXPECT_NEAR(Vector3::Distance(a, b), 2.0f, 1e-4f);
    // The strength is 1 - 0 / 4 = 1, and a contestant without items has a power of 1: 100 - 1 =
    // 99.
    EXPECT_NEAR(Hp(one), 99.0f, 1e-3f) << "a full-strength hit of the other's power of 1";
}

TEST_F(BattleRoyale, TheSimulationFightsOnlyWithinTheFightRadius) {
    BattleRoyalWorld& world = MakeWorld();
    Microbe& one = MakeContestant("One", {0.0f, 0.0f});
    // Just past the fight radius of 4, where the strength formula would turn negative: 1 - 4.5 / 4
    // = -0.125.
    Microbe& other = MakeContestant("Other", {4.5f, 0.0f});
    Step();
    one.gameObject().SetActive(false);
    other.gameObject().SetActive(false);
    world.Simulate();
    EXPECT_FLOAT_EQ(Hp(one), 100.0f);
    EXPECT_FLOAT_EQ(Hp(other), 100.0f);
    EXPECT_FLOAT_EQ(other.transform().position().x, 4.5f);
}

TEST_F(BattleRoyale, ASwitchedOffContestantFarOutStepsTowardTheWorldAndAVisibleOneIsNeverMoved) {
    BattleRoyalWorld& world = MakeWorld();
    // The last argument is the speed, which is the length of one simulated step. 46 lies beyond
    // 0.9 x 50 = 45, so the contestant steps 3 inwards, to 43.
    Microbe& far = MakeContestant("Far", {46.0f, 0.0f}, 100.0f, 3.0f);
    Microbe& near = MakeContestant("Near", {-10.0f, 0.0f}, 100.0f, 3.0f);
    Microbe& visible = MakeContestant("Visible", {0.0f, 40.0f}, 100.0f, 3.0f);
    Step();
    far.gameObject().SetActive(false);
    near.gameObject().SetActive(false);
    far.transform().SetPosition({46.0f, 0.0f, 1.5f});
    world.Simulate();
    EXPECT_NEAR(far.transform().position().x, 43.0f, 1e-4f) << "beyond 0.9 of the radius it heads home";
    EXPECT_NEAR(far.transform().position().y, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(far.transform().position().z, 1.5f) << "its depth is kept";
    // The direction of wandering is not fixed, so the length of the step is checked and not where
    // it ends.
    EXPECT_NEAR(Distance2D(near.transform().position(), {-10.0f, 0.0f, 0.0f}), 3.0f, 1e-4f)
        << "within, it wanders a step of its speed";
    // Still active, so the simulation passes it by.
    EXPECT_EQ(visible.transform().position(), (Vector3{0.0f, 40.0f, 0.0f}));
}

TEST_F(BattleRoyale, TheSimulationRunsEverySecondFromTheFirst) {
    MakeWorld();
    Microbe& far = MakeContestant("Far", {48.0f, 0.0f}, 100.0f, 1.0f);
    // The simulation's first pass falls on this frame, while the contestant is still active and so
    // is not moved.
    Step();
    far.gameObject().SetActive(false);
    StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(far.transform().position().x, 48.0f);
    // With the 0.9 before it, 3.1 seconds have gone by: passes at about 1, 2 and 3 seconds move it
    // 1 each, from 48 to 45. It stays beyond 0.9 of the radius, about 42 by then, so it keeps
    // heading home.
    StepSeconds(2.2f);
    EXPECT_NEAR(far.transform().position().x, 45.0f, 1e-3f);
}

// The ring on a world whose radius starts at 40, a sprite of size 8 under it.
class Ring : public BattleRoyale {
protected:
    void SetUp() override {
        world = &MakeWorld([](BattleRoyalWorld& w) { w.SetDeathRadius(40.0f); });
        sprite = &Make("Sprite").transform();
        sprite->SetLocalScale({8.0f, 8.0f, 1.0f});
        particles = &Make("Particles").AddComponent<engine::ParticleSystem>();
        ring = &Make("Ring").AddComponent<BattleRoyalRing>();
        // The references are set before the first frame. The ring has not taken its start radius
        // yet, so a test can still change the world's radius before it steps.
        ring->battleRoyalWorld = world;
        TransformSizeMultiplier scaled;
        scaled.transform = sprite;
        ring->transforms = {scaled};
        ring->particleRadiusConfig = {particles};
    }
    BattleRoyalWorld* world = nullptr;
    engine::Transform* sprite = nullptr;
    engine::ParticleSystem* particles = nullptr;
    BattleRoyalRing* ring = nullptr;
};

TEST_F(Ring, ShrinksWithTheRadiusAndStaysAtNothingOnceItIsGone) {
    StepSeconds(10.0f);
    const float radius = world->DeathRadius();
    EXPECT_NEAR(radius, 30.0f, 0.1f);
    // The sprite keeps its starting size in proportion to the radius: 8 x 30 / 40 = 6. The
    // particle shape takes the radius itself.
    EXPECT_NEAR(sprite->localScale().x, 8.0f * radius / 40.0f, 0.05f);
    EXPECT_FLOAT_EQ(sprite->localScale().x, sprite->localScale().y);
    EXPECT_NEAR(particles->shapeRadius, radius, 0.05f);
    // The world's radius may go below zero, so the ring has to hold its sizes at 0; the plain
    // ratio would give 8 x -5 / 40 = -1.
    world->SetDeathRadius(-5.0f);
    Step();
    EXPECT_FLOAT_EQ(sprite->localScale().x, 0.0f) << "never a negative size";
    EXPECT_FLOAT_EQ(particles->shapeRadius, 0.0f);
}

TEST_F(Ring, OnAWorldWithoutRadiusIsNothingNotNaN) {
    // Set before the first frame, so the start radius is not above zero either. Dividing by it
    // could give 0 / 0, or a positive size once both radii are negative.
    world->SetDeathRadius(0.0f);
    StepSeconds(1.0f);
    EXPECT_LE(ring->StartRadius(), 0.0f);
    EXPECT_FLOAT_EQ(sprite->localScale().x, 0.0f) << "never NaN";
}

}  // namespace
