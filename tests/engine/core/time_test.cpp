/*
 * Steps the frame loop and checks how frame time becomes game time and fixed steps. A component
 * counts its fixed updates, and tests compare that count with the time stepped while they change
 * the time scale, the fixed step or the frame length.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "tests/support/headless.h"

namespace {

struct FixedCounter : engine::Component {
    int fixed = 0;
    float seenDelta = 0.0f;
    void FixedUpdate() override {
        ++fixed;
        // Read inside a fixed update, the delta is the fixed step and not the frame's own length.
        seenDelta = engine::Time::deltaTime();
    }
};

class FrameLoop : public testsupport::HeadlessTest {};

TEST_F(FrameLoop, FixedStepsFollowGameTime) {
    auto& c = Make().AddComponent<FixedCounter>();
    StepSeconds(1.0f);
    // 1 s in steps of 0.02 s is 50; one either way allows for rounding at the edges.
    EXPECT_NEAR(c.fixed, 50, 1);
    EXPECT_FLOAT_EQ(c.seenDelta, 0.02f);
}

TEST_F(FrameLoop, AFixedStepOfZeroMeansNoFixedStepsAndNoHang) {
    auto& c = Make().AddComponent<FixedCounter>();
    engine::Time::SetFixedDeltaTime(0.0f);
    StepSeconds(1.0f);
    EXPECT_EQ(c.fixed, 0);
    engine::Time::SetFixedDeltaTime(0.05f);
    StepSeconds(1.0f);
    // Only the second stretch counts: 1 / 0.05 is 20. Making up the time passed without fixed
    // steps would give about 40.
    EXPECT_NEAR(c.fixed, 20, 1);
}

TEST_F(FrameLoop, TimeScaleScalesGameTimeButNotRealTime) {
    engine::Time::SetTimeScale(0.5f);
    StepSeconds(2.0f);
    EXPECT_NEAR(engine::Time::time(), 1.0f, 1e-3f);
    EXPECT_NEAR(engine::Time::unscaledTime(), 2.0f, 1e-3f);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 2.0f, 1e-3f);
    // 2 s at 45 frames a second; the scale does not change the number of frames.
    EXPECT_EQ(engine::Time::frameCount(), 90u);
}

TEST_F(FrameLoop, TimeScaleZeroStopsFixedSteps) {
    auto& c = Make().AddComponent<FixedCounter>();
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(1.0f);
    EXPECT_EQ(c.fixed, 0);
}

TEST_F(FrameLoop, BadTimeSettingsAreRefused) {
    engine::Time::SetTimeScale(-1.0f);
    // NaN compares false with everything, so a plain test for negative values would let it
    // through.
    engine::Time::SetTimeScale(NAN);
    engine::Time::SetFixedDeltaTime(-0.5f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(log().CountLevel(engine::LogLevel::Error), 3u);
}

TEST_F(FrameLoop, ALongFrameIsCappedSoFixedStepsCannotSpiral) {
    auto& c = Make().AddComponent<FixedCounter>();
    Step(1, 10.0f);
    // Uncapped, 10 s would need 500 steps of 0.02 s; 18 steps cover at most 0.36 s.
    EXPECT_LE(c.fixed, 18);
    EXPECT_NEAR(engine::Time::deltaTime(), engine::Time::maximumDeltaTime(), 1e-6f);
}

}  // namespace
