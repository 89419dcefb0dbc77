/*
 * Checks how the frame pacer spaces frames, what duration it reports for each and how it averages
 * them. The pacer takes its clock and its sleep as functions, so a fake clock makes every duration
 * exact and no test really waits. A test advances the clock to stand for work, then calls
 * BeginFrame, which may sleep and returns the time since the previous call.
 */
#include <gtest/gtest.h>

#include "engine/render/frame_pacer.h"

namespace {

// A clock that only moves when the pacer sleeps or the test says the frame's work took time.
struct FakeClock {
    // Starts away from zero, so a first frame measured from zero would show up as 100 seconds.
    double now = 100.0;
    std::vector<double> sleeps;
    // Both functions capture this object's address, so the clock must outlive the pacer and stay
    // where it is.
    engine::FramePacer Pacer() {
        return engine::FramePacer([this] { return now; },
                                  [this](double s) {
                                      sleeps.push_back(s);
                                      now += s;
                                  });
    }
};

TEST(FramePacer, SleepsTheRestOfEachFrameAtTheTargetRate) {
    FakeClock clock;
    auto pacer = clock.Pacer();
    EXPECT_FLOAT_EQ(pacer.BeginFrame(50), 0.0f) << "the first frame has no predecessor";
    clock.now += 0.005;  // the frame's work
    EXPECT_NEAR(pacer.BeginFrame(50), 0.02f, 1e-6f);
    ASSERT_EQ(clock.sleeps.size(), 1u);
    EXPECT_NEAR(clock.sleeps[0], 0.015, 1e-9) << "20 ms a frame, 5 of them spent working";
    clock.now += 0.02;  // a frame that took exactly its period
    EXPECT_NEAR(pacer.BeginFrame(50), 0.02f, 1e-6f);
    EXPECT_EQ(clock.sleeps.size(), 1u) << "no sleep when the frame is already due";
}

TEST(FramePacer, AStallRestartsTheScheduleInsteadOfRushing) {
    FakeClock clock;
    auto pacer = clock.Pacer();
    pacer.BeginFrame(60);
    clock.now += 0.5;  // a long hitch
    // The stall is 30 periods long at 60 frames a second. Keeping the old schedule would run the
    // following frames without sleep to catch up.
    EXPECT_NEAR(pacer.BeginFrame(60), 0.5f, 1e-6f);
    clock.now += 0.001;
    EXPECT_NEAR(pacer.BeginFrame(60), 1.0f / 60.0f, 1e-5f) << "the next frame waits a whole period again";
}

TEST(FramePacer, NoTargetMeansNoSleep) {
    FakeClock clock;
    auto pacer = clock.Pacer();
    pacer.BeginFrame(-1);
    clock.now += 0.003;
    EXPECT_NEAR(pacer.BeginFrame(-1), 0.003f, 1e-6f);
    // Zero and negative rates both mean no target.
    pacer.BeginFrame(0);
    EXPECT_TRUE(clock.sleeps.empty());
}

TEST(FramePacer, TheReadoutAveragesRecentFrames) {
    FakeClock clock;
    auto pacer = clock.Pacer();
    pacer.BeginFrame(0);
    for (int i = 0; i < 10; ++i) {
        // Five frames of 10 ms and five of 30 average 20 ms, which is 50 a second, and the last
        // one takes 30. The opening call has no duration and must not count: an eleventh frame of
        // 0 ms would pull the average down to about 18.
        clock.now += i % 2 == 0 ? 0.010 : 0.030;
        pacer.BeginFrame(0);
    }
    EXPECT_NEAR(pacer.stats().averageFrameMs, 20.0f, 1e-3f);
    EXPECT_NEAR(pacer.stats().lastFrameMs, 30.0f, 1e-3f);
    EXPECT_NEAR(pacer.stats().framesPerSecond, 50.0f, 1e-2f);
    EXPECT_EQ(pacer.stats().Readout(), "50 FPS 20.0 ms");
    // A full window of 40 ms frames pushes out every earlier one.
    for (int i = 0; i < engine::FrameStats::kWindow; ++i) {
        clock.now += 0.040;
        pacer.BeginFrame(0);
    }
    EXPECT_NEAR(pacer.stats().averageFrameMs, 40.0f, 1e-3f) << "older frames leave the window";
}

}  // namespace
