#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "tests/support/headless.h"
#include "world/spawner.h"

namespace {

using Zorv::Mechanics::Spawn::Spawner;

class SpawnerTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        spawner = &Make("Spawner").AddComponent<Spawner>();
        spawner->OnSpawn.AddListener([this](engine::GameObject* object) { spawned.push_back(object); });
    }
    Spawner* spawner = nullptr;
    std::vector<engine::GameObject*> spawned;
};

TEST_F(SpawnerTest, SpawnAndReturnInstantiatesTheOriginalUnderTheParentActiveAndAnnouncesIt) {
    auto& parent = Make("Parent");
    spawner->parent = &parent.transform();
    // Templates may build inactive objects; a spawned one is switched on.
    spawner->original = engine::Template("Food", [](engine::GameObject& root) { root.SetActive(false); });
    engine::GameObject* object = spawner->SpawnAndReturn();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name, "Food");
    EXPECT_EQ(object->transform().parent(), &parent.transform());
    EXPECT_TRUE(object->activeInHierarchy());
    EXPECT_EQ(spawned, std::vector<engine::GameObject*>{object});
}

TEST_F(SpawnerTest, AGivenOriginalIsSpawnedInsteadOfTheField) {
    spawner->original = engine::Template("Food", [](engine::GameObject&) {});
    engine::GameObject* object =
        spawner->SpawnAndReturn(engine::Template("Virus", [](engine::GameObject&) {}));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name, "Virus");
    EXPECT_EQ(object->transform().parent(), nullptr) << "without a parent it goes to the scene root";
}

TEST_F(SpawnerTest, WithoutAnOriginalNothingIsSpawnedOrAnnounced) {
    EXPECT_EQ(spawner->SpawnAndReturn(), nullptr);
    EXPECT_TRUE(spawned.empty());
}

TEST_F(SpawnerTest, AParentThatDiedLeavesSpawnsAtTheSceneRoot) {
    auto& parent = Make("Parent");
    spawner->parent = &parent.transform();
    engine::Destroy(parent);
    Step();
    spawner->original = engine::Template("Food", [](engine::GameObject&) {});
    engine::GameObject* object = spawner->SpawnAndReturn();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->transform().parent(), nullptr);
}

}  // namespace
