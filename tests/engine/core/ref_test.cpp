#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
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

// A cache of many watched objects asks whether one of them is among the frees since it last
// looked: it must hear yes whenever that one was freed, and may hear no only when it was not.
struct FreesSince {
    const char* name;
    bool freeIt;      // the asked-about object is freed after the count is taken
    int othersFreed;  // watched objects freed besides it
    bool mayBeFreed;
};

void PrintTo(const FreesSince& c, std::ostream* os) {
    *os << c.name;
}

class WatchedFreesSince : public Refs, public ::testing::WithParamInterface<FreesSince> {};

TEST_P(WatchedFreesSince, NameTheObjectWheneverItWasFreed) {
    const FreesSince& c = GetParam();
    engine::GameObject& watched = Make("watched");
    watched.Watch();
    const engine::detail::Life* block = watched.life().get();
    std::vector<engine::GameObject*> others;
    for (int i = 0; i < c.othersFreed; ++i) {
        others.push_back(&Make("other"));
        others.back()->Watch();
    }
    const uint64_t since = engine::Object::WatchedFrees();
    for (size_t i = 0; i < others.size(); ++i) {
        engine::Destroy(*others[i]);
        // The asked-about object is freed among the others, not first or last.
        if (c.freeIt && i == others.size() / 2) engine::Destroy(watched);
    }
    if (c.freeIt && others.empty()) engine::Destroy(watched);
    Step();
    EXPECT_EQ(engine::Object::MayBeFreedSince(block, since), c.mayBeFreed);
    if (!c.freeIt) {
        EXPECT_TRUE(engine::GameObject::Find("watched")) << "it is still alive";
    }
}

INSTANTIATE_TEST_SUITE_P(Frees, WatchedFreesSince,
                         ::testing::Values(FreesSince{"NothingFreed", false, 0, false},
                                           FreesSince{"ItAlone", true, 0, true},
                                           FreesSince{"OthersOnly", false, 3, false},
                                           FreesSince{"ItAmongOthers", true, 5, true},
                                           FreesSince{"ItAmongMoreThanAreKept", true, 300, true},
                                           // Too many to tell apart: the answer can only be maybe.
                                           FreesSince{"MoreOthersThanAreKept", false, 300, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Refs, ACountNotReachedYetSaysTheObjectMayBeFreed) {
    engine::GameObject& watched = Make("watched");
    watched.Watch();
    EXPECT_TRUE(engine::Object::MayBeFreedSince(watched.life().get(), UINT64_MAX))
        << "a cache that never looked has seen nothing alive";
}

}  // namespace
