#include <gtest/gtest.h>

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

}  // namespace
