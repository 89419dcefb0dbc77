/*
 * Checks a pool that builds objects from templates under a holder and lends them out one at a
 * time. An object moves between two modes: GetRandom pulls a waiting one and makes it alive, and
 * Push sends it back to wait. FoodPool makes a filled pool whose objects add to the fixture's
 * counters, and Drain empties a pool to show how many objects were free.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "tests/support/headless.h"
#include "world/pool.h"

namespace {

using Zorv::Mechanics::Pools::Pool;
using Zorv::Mechanics::Pools::PoolObject;
using Zorv::Mechanics::Pools::PoolObjectMode;

// A pool of food whose objects count what they hear.
class PoolTest : public testsupport::HeadlessTest {
protected:
    Pool& FoodPool(int quantity) {
        Pool& pool = Make("Pool").AddComponent<Pool>();
        // The listeners are attached while the object is built, so the first OnInit and OnPush,
        // raised during Init, are counted too.
        pool.originalsForPool = {engine::Template("Food", [this](engine::GameObject& root) {
            auto& pooled = root.AddComponent<PoolObject>();
            pooled.OnInit.AddListener([this] { ++inits; });
            pooled.OnPush.AddListener([this] { ++pushes; });
            pooled.OnPull.AddListener([this] { ++pulls; });
        })};
        // Set before Init, which makes this many objects at once.
        pool.quantity = quantity;
        pool.Init(&holder.transform(), "Food");
        return pool;
    }
    // Everything the pool hands out until it is empty.
    static std::vector<PoolObject*> Drain(Pool& pool) {
        // The loop ends because a pulled object is not free again until it is pushed.
        std::vector<PoolObject*> out;
        while (PoolObject* pooled = pool.GetRandom()) out.push_back(pooled);
        return out;
    }

    // Separate from the pool's own object, so the holder's children are just the objects the pool
    // made.
    engine::GameObject& holder = Make("Holder");
    int inits = 0, pushes = 0, pulls = 0;
};

TEST_F(PoolTest, InitMakesTheQuantityNamedAfterTheKeyAndPushesEach) {
    Pool& pool = FoodPool(3);
    EXPECT_TRUE(pool.IsInitialized());
    EXPECT_EQ(pool.Parent(), &holder.transform());
    EXPECT_EQ(inits, 3);
    // Each new object enters the pool by a push, so this counter starts at the quantity and not at
    // 0.
    EXPECT_EQ(pushes, 3);
    std::set<std::string> names;
    for (engine::Transform* child : holder.transform().children()) {
        names.insert(child->gameObject().name);
        auto* pooled = child->gameObject().GetComponent<PoolObject>();
        ASSERT_NE(pooled, nullptr);
        EXPECT_EQ(pooled->Pool(), &pool);
        EXPECT_EQ(pooled->Mode(), PoolObjectMode::Pool);
    }
    EXPECT_EQ(names, (std::set<std::string>{"Food0", "Food1", "Food2"}));
}

TEST_F(PoolTest, GetRandomPullsEachFreeObjectOnceThenGivesNone) {
    Pool& pool = FoodPool(3);
    const auto out = Drain(pool);
    ASSERT_EQ(out.size(), 3u);
    // A set drops repeats, so three entries mean three different objects.
    EXPECT_EQ(std::set<PoolObject*>(out.begin(), out.end()).size(), 3u);
    for (PoolObject* pooled : out) EXPECT_EQ(pooled->Mode(), PoolObjectMode::Alive);
    EXPECT_EQ(pulls, 3);
    // The only free object now, so the random choice has one possible result.
    out[1]->Push();
    EXPECT_EQ(pool.GetRandom(), out[1]) << "a pushed object is free again";
}

TEST_F(PoolTest, APoolOfNothingNeverYields) {
    Pool& pool = FoodPool(0);
    EXPECT_TRUE(pool.IsInitialized());
    EXPECT_EQ(pool.GetRandom(), nullptr);
}

TEST_F(PoolTest, PushingAnObjectAlreadyWaitingChangesNothing) {
    Pool& pool = FoodPool(1);
    PoolObject* only = pool.GetRandom();
    ASSERT_NE(only, nullptr);
    only->Push();
    only->Push();
    // One push from Init and one from the first call here.
    EXPECT_EQ(pushes, 2) << "the second push is no push";
    EXPECT_EQ(Drain(pool).size(), 1u) << "one object must not go to two spawns";
}

TEST_F(PoolTest, AnObjectDestroyedWhileWaitingIsNeverHandedOut) {
    Pool& pool = FoodPool(2);
    PoolObject* first = pool.GetRandom();
    first->Push();
    // The object is freed at the end of the frame, so its pointer still stands during the Drain
    // below and the pool has to pass it over already.
    engine::Destroy(&first->gameObject());
    EXPECT_EQ(Drain(pool).size(), 1u) << "not even before the frame frees it";
    Step();
    EXPECT_EQ(pool.GetRandom(), nullptr);
}

TEST_F(PoolTest, APoolWithoutOriginalsMakesNothingAndSaysSo) {
    Pool& pool = Make("Pool").AddComponent<Pool>();
    pool.quantity = 4;
    pool.Init(&holder.transform(), "Virus");
    EXPECT_EQ(pool.GetRandom(), nullptr);
    EXPECT_EQ(holder.transform().childCount(), 0);
    EXPECT_TRUE(log().Contains("Pool Virus has nothing to make its 4 objects from")) << log().Joined();
}

TEST_F(PoolTest, ATemplateWithoutAPoolObjectIsNotKept) {
    Pool& pool = Make("Pool").AddComponent<Pool>();
    pool.originalsForPool = {engine::Template("Rock", [](engine::GameObject&) {})};
    pool.quantity = 1;
    pool.Init(&holder.transform(), "Rock");
    // Lets the frame free the rejected object before the children are counted.
    Step();
    EXPECT_EQ(pool.GetRandom(), nullptr);
    EXPECT_EQ(holder.transform().childCount(), 0);
    EXPECT_TRUE(log().Contains("Rock has no pool object")) << log().Joined();
}

TEST_F(PoolTest, InitAgainMakesMoreWithTheSameParentAndKey) {
    Pool& pool = FoodPool(2);
    // Without arguments it makes a further 2 under the same holder, next to the 2 already there.
    pool.Init();
    EXPECT_EQ(holder.transform().childCount(), 4);
    EXPECT_EQ(Drain(pool).size(), 4u);
}

TEST_F(PoolTest, APushCanWaitAndTheObjectCanGoBackToItsSizeAndParent) {
    Pool& pool = FoodPool(1);
    PoolObject* pooled = pool.GetRandom();
    // Stores the scale of 1 before it becomes 3, and ResetLocalSize brings it back.
    pooled->RememberLocalSize();
    pooled->transform().SetLocalScale({3, 3, 1});
    pooled->transform().SetParent(nullptr);
    pooled->ResetLocalSize();
    pooled->ResetParent();
    EXPECT_EQ(pooled->transform().localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(pooled->transform().parent(), &holder.transform());
    pooled->PushDelayed(0.5f);
    // Short of the 0.5 s wait. The next step ends at 0.6 s, past it.
    StepSeconds(0.4f);
    EXPECT_EQ(pooled->Mode(), PoolObjectMode::Alive);
    StepSeconds(0.2f);
    EXPECT_EQ(pooled->Mode(), PoolObjectMode::Pool);
}

}  // namespace
