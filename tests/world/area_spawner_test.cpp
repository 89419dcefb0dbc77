/*
 * Checks when an area spawner makes its objects, from which source, and how it places and names
 * them. The fixture gives the spawner one template as its original and listens to OnSpawn, so a
 * test sends requests and then reads the recorded spawns. Without the time-out the record is
 * complete as soon as the request returns; with it, requests queue and the clock must be stepped
 * before the record is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "tests/support/headless.h"
#include "world/area_spawner.h"
#include "world/pool.h"

namespace {

using testsupport::kFrame;
using Zorv::World::Areas::AreaSpawner;

// The spawner of the "Virus" tag, noting every spawn with its key and game time.
class TagSpawner : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        spawner = &Make("Spawner").AddComponent<AreaSpawner>();
        spawner->key = "Virus";
        // The root starts inactive so that a test can tell whether the spawner switched the new
        // object on.
        spawner->originals = {
            engine::Template("Virus", [](engine::GameObject& root) { root.SetActive(false); })};
        spawner->parent = &Make("Area").transform();
        spawner->OnSpawn.AddListener([this](engine::GameObject* object, const std::string& key) {
            spawns.push_back({object, key, static_cast<float>(runtime().time().time)});
        });
    }
    struct Spawned {
        engine::GameObject* object;
        std::string key;
        float time;
    };
    AreaSpawner* spawner = nullptr;
    std::vector<Spawned> spawns;
};

TEST_F(TagSpawner, WithoutTheTimeOutASpawnHappensInsideTheRequest) {
    spawner->Spawn(0, {3.0f, 4.0f, 0.0f});
    ASSERT_EQ(spawns.size(), 1u);
    engine::GameObject* object = spawns[0].object;
    EXPECT_EQ(spawns[0].key, "Virus");
    EXPECT_EQ(object->transform().parent(), spawner->parent.Get());
    EXPECT_EQ(object->transform().position(), (engine::Vector3{3.0f, 4.0f, 0.0f}));
    EXPECT_FLOAT_EQ(object->transform().rotation(), 0.0f);
    EXPECT_FALSE(object->activeSelf()) << "activating is left to forceActivate";
}

TEST_F(TagSpawner, QueuedRequestsSpawnHalfASecondApartAndALaterOneWaitsHalfASecondAgain) {
    spawner->enableTimeOut = true;
    for (int i = 0; i < 3; ++i) spawner->SpawnRandom({static_cast<float>(i), 0.0f, 0.0f});
    // Three queued requests at half a second each: 3 x 0.5 = 1.5.
    EXPECT_FLOAT_EQ(spawner->CurrentSpawnTimeOut(), 1.5f);
    StepSeconds(2.0f);
    ASSERT_EQ(spawns.size(), 3u);
    const float due[] = {0.5f, 1.0f, 1.5f};
    for (size_t i = 0; i < 3; ++i) {
        // A spawn may come up to one frame after its due time; the 1e-4 absorbs float error.
        EXPECT_GE(spawns[i].time, due[i] - 1e-4f) << "spawn " << i;
        EXPECT_LT(spawns[i].time, due[i] + kFrame + 1e-4f) << "spawn " << i;
        EXPECT_FLOAT_EQ(spawns[i].object->transform().position().x, static_cast<float>(i));
    }
    EXPECT_FLOAT_EQ(spawner->CurrentSpawnTimeOut(), 0.0f);
    // The queue has drained, so the new request is measured from its own moment and not from the
    // last spawn.
    const float asked = static_cast<float>(runtime().time().time);
    spawner->SpawnRandom({});
    StepSeconds(0.6f);
    ASSERT_EQ(spawns.size(), 4u);
    EXPECT_NEAR(spawns[3].time - asked, 0.5f, kFrame + 1e-4f);
}

TEST_F(TagSpawner, InstancesAreNumberedFromOne) {
    spawner->forceActivate = true;
    spawner->SpawnRandom({});
    spawner->SpawnRandom({});
    ASSERT_EQ(spawns.size(), 2u);
    EXPECT_EQ(spawns[0].object->name, "Virus[1]");
    EXPECT_EQ(spawns[1].object->name, "Virus[2]");
    EXPECT_TRUE(spawns[0].object->activeSelf());
}

TEST_F(TagSpawner, PooledObjectsKeepTheirPoolNamesAndAnEmptyPoolFallsBackOnTheOriginals) {
    auto& pool = Make("Pool").AddComponent<Zorv::Mechanics::Pools::Pool>();
    pool.originalsForPool = {engine::Template(
        "Food", [](engine::GameObject& root) { root.AddComponent<Zorv::Mechanics::Pools::PoolObject>(); })};
    // One pooled object serves the first request. The second finds the pool empty and takes the
    // original, whose number starts at one although it is the second spawn.
    pool.quantity = 1;
    spawner->key = "Food";
    spawner->pool = &pool;
    spawner->Init();
    spawner->SpawnRandom({});
    spawner->SpawnRandom({});
    ASSERT_EQ(spawns.size(), 2u);
    EXPECT_EQ(spawns[0].object->name, "Food0");
    EXPECT_EQ(spawns[1].object->name, "Virus[1]");
}

TEST_F(TagSpawner, ARandomZRotationStaysWithinHalfATurn) {
    spawner->randomizeZRotation = true;
    bool turned = false;
    // Twenty requests make it very unlikely that the rotations all come out as exactly zero, which
    // the last check would take for no turning.
    for (int i = 0; i < 20; ++i) spawner->SpawnRandom({});
    for (const Spawned& spawned : spawns) {
        const float z = spawned.object->transform().localRotation();
        EXPECT_GE(z, -180.0f);
        EXPECT_LE(z, 180.0f);
        turned = turned || z != 0.0f;
    }
    EXPECT_TRUE(turned);
}

TEST_F(TagSpawner, NothingToSpawnFromIsLoggedAndSpawnsNothing) {
    // There is one original, at index 0, so index 3 is out of range.
    spawner->Spawn(3, {});
    spawner->originals.clear();
    spawner->SpawnRandom({});
    EXPECT_TRUE(spawns.empty());
    EXPECT_TRUE(log().Contains("The Virus spawner has no original 3")) << log().Joined();
    EXPECT_TRUE(log().Contains("The Virus spawner has no originals"));
}

TEST_F(TagSpawner, SpawnsStoppedWithTheObjectNoLongerHoldUpTheQueue) {
    spawner->enableTimeOut = true;
    spawner->SpawnRandom({});
    spawner->SpawnRandom({});
    // Switching the object off drops both waiting spawns. Were their 1.0 second still counted, the
    // next request would fall due at 1.5 and the 0.6 seconds below would show nothing.
    spawner->gameObject().SetActive(false);
    spawner->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(spawner->CurrentSpawnTimeOut(), 0.0f);
    spawner->SpawnRandom({});
    StepSeconds(0.6f);
    EXPECT_EQ(spawns.size(), 1u) << "a new request waits one time-out, not three";
}

TEST_F(TagSpawner, ARequestLeavesTheQueueItJoinedEvenIfTheTimeOutIsSwitchedOff) {
    spawner->enableTimeOut = true;
    spawner->SpawnRandom({});
    // The request was counted with the flag on, so its half second must come off again when it
    // spawns with the flag off, or the wait would stay at 0.5.
    spawner->enableTimeOut = false;
    StepSeconds(0.6f);
    EXPECT_EQ(spawns.size(), 1u);
    EXPECT_FLOAT_EQ(spawner->CurrentSpawnTimeOut(), 0.0f);
}

}  // namespace
