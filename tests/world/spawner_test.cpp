/*
 * Checks where a Spawner gets its objects and what it does with them. A free pooled object comes
 * first, then the original, unless the spawner is held to its pool; with no source it returns null
 * and stays silent. What it does spawn goes under the parent if that still lives, is switched on
 * and is announced through OnSpawn. The fixture records those announcements, and the tests tell
 * the sources apart by object name. The last test covers the helpers that copy the original's
 * placement onto an existing object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "tests/support/headless.h"
#include "world/pool.h"
#include "world/spawner.h"

namespace {

using Zorv::Mechanics::Pools::Pool;
using Zorv::Mechanics::Pools::PoolObject;
using Zorv::Mechanics::Spawn::Spawner;

// Builds a bare object that carries nothing but its name, which is what the tests recognise it by.
engine::Template Plain(const char* name) {
    return engine::Template(name, [](engine::GameObject&) {});
}

// Puts a PoolObject on the root, where the tests look for it to read the mode of an object taken
// from the pool.
engine::Template Pooled(const char* name) {
    return engine::Template(name, [](engine::GameObject& root) { root.AddComponent<PoolObject>(); });
}

class SpawnerTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        spawner = &Make("Spawner").AddComponent<Spawner>();
        spawner->OnSpawn.AddListener([this](engine::GameObject* object) { spawned.push_back(object); });
    }
    // Originals and quantity are set before Init, and tests spawn straight afterwards without
    // stepping a frame. A quantity of 1 yields a single object named "Food0", the template's name
    // with its index; 0 gives a pool that is empty from the start.
    Pool& PoolOf(int quantity) {
        Pool& pool = Make("Pool").AddComponent<Pool>();
        pool.originalsForPool = {Pooled("Food")};
        pool.quantity = quantity;
        pool.Init(&pool.transform(), "Food");
        return pool;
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
    // Comparing the whole list shows both that the right object was announced and that it happened
    // just once.
    EXPECT_EQ(spawned, std::vector<engine::GameObject*>{object});
}

TEST_F(SpawnerTest, AGivenOriginalIsSpawnedInsteadOfTheField) {
    spawner->original = Plain("Food");
    // Both a field and an argument are present here; the argument wins for this call.
    engine::GameObject* object = spawner->SpawnAndReturn(Plain("Virus"));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name, "Virus");
    EXPECT_EQ(object->transform().parent(), nullptr) << "without a parent it goes to the scene root";
}

TEST_F(SpawnerTest, WithoutAnOriginalNothingIsSpawnedOrAnnounced) {
    // Neither an original nor a pool has been set, so there is nothing to copy. Callers of
    // SpawnAndReturn must expect null.
    EXPECT_EQ(spawner->SpawnAndReturn(), nullptr);
    EXPECT_TRUE(spawned.empty());
}

TEST_F(SpawnerTest, AParentThatDiedLeavesSpawnsAtTheSceneRoot) {
    auto& parent = Make("Parent");
    spawner->parent = &parent.transform();
    engine::Destroy(parent);
    // The destruction takes effect with this step. The parent field is not cleared by the test, so
    // the spawner has to notice by itself that its parent is gone.
    Step();
    spawner->original = Plain("Food");
    engine::GameObject* object = spawner->SpawnAndReturn();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->transform().parent(), nullptr);
}

TEST_F(SpawnerTest, FreePooledObjectsComeFirstThenTheOriginal) {
    spawner->pool = &PoolOf(1);
    // Named differently from the pooled template, so the name alone tells which source served each
    // call.
    spawner->original = Plain("Fresh");
    engine::GameObject* first = spawner->SpawnAndReturn();
    engine::GameObject* second = spawner->SpawnAndReturn();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->name, "Food0");
    EXPECT_EQ(first->GetComponent<PoolObject>()->Mode(), Zorv::Mechanics::Pools::PoolObjectMode::Alive);
    EXPECT_EQ(second->name, "Fresh") << "an empty pool falls back on the original";
    // Objects from the pool and fresh ones are both announced.
    EXPECT_EQ(spawned.size(), 2u);
}

TEST_F(SpawnerTest, AnEmptyPoolWithOnlyPoolSpawnGivesNothingAndSaysNothing) {
    spawner->pool = &PoolOf(0);
    spawner->onlyPoolSpawn = true;
    spawner->original = Plain("Fresh");
    EXPECT_EQ(spawner->SpawnAndReturn(), nullptr);
    // Spawn() returns nothing, so a failed spawn through it can be seen only in the missing
    // announcement and the missing object.
    spawner->Spawn();
    EXPECT_TRUE(spawned.empty());
    EXPECT_EQ(engine::GameObject::Find("Fresh"), nullptr);
}

TEST_F(SpawnerTest, SpawnGoesThroughTheOverridableSpawnOfTheOriginal) {
    // Overriding one Spawn overload hides the others of the base class, so without the using
    // declaration the call of Spawn() with no argument would not compile.
    class Counting : public Spawner {
    public:
        void Spawn(const engine::Template& source) override {
            names.push_back(source.name());
            // The qualified call runs the base version, which does the real spawning; an
            // unqualified one would call this override again without end.
            Spawner::Spawn(source);
        }
        using Spawner::Spawn;
        std::vector<std::string> names;
    };
    auto& counting = Make("Counting").AddComponent<Counting>();
    counting.original = Plain("Food");
    // Called without an argument, yet it must arrive in the override with the field's template.
    // Subclasses rely on this to catch both forms by overriding one.
    counting.Spawn();
    EXPECT_EQ(counting.names, std::vector<std::string>{"Food"});
    EXPECT_NE(engine::GameObject::Find("Food"), nullptr);
}

TEST_F(SpawnerTest, SpawnedObjectsCanFollowTheOriginalsPlacement) {
    spawner->original =
        engine::Template("Food", [](engine::GameObject&) {}, {{2, 3, 0}, {0, 0, 90}, {2, 1, 1}});
    auto& object = Make("Object");
    spawner->FollowOriginalWorldPosition(&object);
    EXPECT_EQ(object.transform().position(), (engine::Vector3{2, 3, 0}));
    spawner->FollowOriginalWorldRotation(&object);
    EXPECT_FLOAT_EQ(object.transform().rotation(), 90.0f);
    // The original's scale (2, 1) carried through its own turn and scale: (-1, 4).
    spawner->FollowOriginalWorldScale(&object);
    // The scale (2, 1) multiplied by itself gives (4, 1), and a quarter turn takes (x, y) to (-y,
    // x), hence (-1, 4).
    const engine::Vector3 scale = object.transform().localScale();
    EXPECT_NEAR(scale.x, -1.0f, 1e-5f);
    EXPECT_NEAR(scale.y, 4.0f, 1e-5f);
    // This scale has length 5 and so the direction (0.6, 0.8, 0). Only its length may change: to
    // the root of 1 + 16 + 1, about 4.243, which gives roughly (2.55, 3.39).
    object.transform().SetLocalScale({3, 4, 0});
    spawner->FollowOriginalWorldSize(&object);
    const engine::Vector3 size = object.transform().localScale();
    const float length = std::sqrt(18.0f);  // of (-1, 4, 1)
    EXPECT_NEAR(size.x, 0.6f * length, 1e-4f) << "the direction stays, the length is the original's";
    EXPECT_NEAR(size.y, 0.8f * length, 1e-4f);
}

}  // namespace
