#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "tests/support/headless.h"

namespace {

struct Probe : engine::Component {
    int value = 7;
};

class Refs : public testsupport::HeadlessTest {
protected:
    Refs() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(Refs, ALiveTargetIsReachedThroughStarAndArrow) {
    Probe& probe = Make("probe").AddComponent<Probe>();
    engine::Ref<Probe> ref(probe);
    EXPECT_EQ(&*ref, &probe);
    EXPECT_EQ(ref->value, 7);
}

TEST_F(Refs, DereferencingOneNeverSetStopsTheProgramNamingTheType) {
    engine::Ref<Probe> never;
    EXPECT_DEATH((void)*never, "empty Ref<.*Probe> was dereferenced");
}

TEST_F(Refs, DereferencingOneWhoseTargetWasDestroyedStopsTheProgramNamingTheType) {
    engine::GameObject& object = Make("probe");
    engine::Ref<Probe> ref(object.AddComponent<Probe>());
    engine::Destroy(object);
    Step();
    ASSERT_FALSE(ref);
    EXPECT_DEATH((void)ref->value, "empty Ref<.*Probe> was dereferenced");
    EXPECT_DEATH((void)*engine::Ref<engine::GameObject>(), "empty Ref<engine::GameObject>");
}

// Every Ref, member listener and tween reads its target's liveness block: a tree made at once
// has its blocks side by side, so a pass over it loads few lines of them.
TEST_F(Refs, TheLivenessBlocksOfATreeMadeAtOnceShareCacheLines) {
    constexpr int kChildren = 8;
    std::vector<const engine::Object*> made;
    engine::GameObject& root = Make("root");
    made.insert(made.end(), {&root, &root.transform(), &root.AddComponent<Probe>()});
    for (int i = 0; i < kChildren; ++i) {
        engine::GameObject& child = Make("child", &root.transform());
        made.insert(made.end(), {&child, &child.transform(), &child.AddComponent<Probe>()});
    }
    std::set<uintptr_t> lines;
    for (const engine::Object* object : made)
        lines.insert(reinterpret_cast<uintptr_t>(object->life().get()) / 64);
    const size_t blocksPerLine = 64 / sizeof(engine::detail::Life);
    // One more line where the run starts inside a line, one more where it crosses into a new slab.
    EXPECT_LE(lines.size(), made.size() / blocksPerLine + 2)
        << "liveness blocks of " << made.size() << " objects";
}

TEST_F(Refs, ARefToADestroyedObjectReadsDeadForAsLongAsItLivesWhileObjectsComeAndGo) {
    constexpr int kObjects = 300;  // several slabs of blocks a round
    auto makeAndDestroy = [this]() {
        std::vector<engine::GameObject*> made;
        for (int i = 0; i < kObjects; ++i) made.push_back(&Make("o"));
        for (engine::GameObject* object : made) engine::Destroy(*object);
        return made[kObjects / 3];
    };
    const size_t slabsBefore = engine::detail::LifeSlabCount();
    makeAndDestroy();
    Step();
    engine::GameObject* target = makeAndDestroy();
    engine::Ref<engine::GameObject> kept(target);
    engine::Ref<engine::Transform> keptTransform(target->transform());
    Step();
    engine::Ref<engine::GameObject> copy = kept;
    for (int round = 0; round < 3; ++round) {
        makeAndDestroy();
        Step();
    }

    EXPECT_FALSE(kept);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(keptTransform);
    EXPECT_TRUE(kept == copy) << "two refs to one dead target still name the same one";
    EXPECT_EQ(kept.Identity(), target);
    // Besides the newest slab and the one the kept refs hold, a slab whose every block was
    // let go is freed.
    EXPECT_LE(engine::detail::LifeSlabCount(), slabsBefore + 2);
    kept.Reset();
    keptTransform.Reset();
    EXPECT_FALSE(copy) << "the block outlives a ref while another holds it";
    copy.Reset();
    EXPECT_LE(engine::detail::LifeSlabCount(), slabsBefore + 1);
}

}  // namespace
