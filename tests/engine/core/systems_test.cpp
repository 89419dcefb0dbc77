#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "tests/support/headless.h"

namespace {

struct LateSystem : engine::System {
    int passes = 0;
    void OnTweens() override { ++passes; }
};

// Reaches for another system for the first time in the middle of a pass, as a tween
// callback reaching for a service would.
struct FirstUseSystem : engine::System {
    void OnTweens() override { engine::Runtime::Current().GetSystem<LateSystem>(); }
};

// Made first, so it is ended last; at its end it asks for a system that has already gone.
struct EndsLast : engine::System {
    bool* sawGoneSystem = nullptr;
    ~EndsLast() override {
        if (sawGoneSystem) *sawGoneSystem = engine::Runtime::Current().FindSystem<LateSystem>() == nullptr;
    }
};

class Systems : public testsupport::HeadlessTest {};

TEST_F(Systems, ASystemMadeDuringAPassIsSafeAndTakesPart) {
    runtime().GetSystem<FirstUseSystem>();
    Step(3);
    auto* late = runtime().FindSystem<LateSystem>();
    ASSERT_NE(late, nullptr) << "the system asked for during the pass was not made";
    EXPECT_EQ(late->passes, 3) << "the new system should join the pass it was made in and every one after";
}

TEST(SystemsTeardown, ASystemEndedAlreadyIsNotFoundByOnesEndingAfterIt) {
    bool sawGoneSystem = false;
    {
        engine::Runtime runtime;
        runtime.GetSystem<EndsLast>().sawGoneSystem = &sawGoneSystem;
        runtime.GetSystem<LateSystem>();
    }
    EXPECT_TRUE(sawGoneSystem) << "a system ended at teardown was still handed out";
}

}  // namespace
