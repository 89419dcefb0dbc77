/*
 * Steps a headless runtime through game time and checks when a spawner fires and when it counts as
 * active. The fixture's listener notes the time of each spawn, and the tests set cycles, delay and
 * repeat before Activate, step, then compare the times within one frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/template.h"
#include "tests/support/headless.h"
#include "world/periodical_spawner.h"

namespace {

using testsupport::kFrame;
using Zorv::Mechanics::Spawn::PeriodicalSpawner;

// A spawner of food that notes the game time of every spawn.
class Periodic : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        spawner = &Make("Spawner").AddComponent<PeriodicalSpawner>();
        spawner->original = engine::Template("Food", [](engine::GameObject&) {});
        spawner->OnSpawn.AddListener([this](engine::GameObject*) { times.push_back(Now()); });
    }
    float Now() { return static_cast<float>(runtime().time().time); }
    // Each spawn came in the first frame at or after its due time.
    void ExpectSpawnsAt(const std::vector<float>& due) {
        // An assertion, not an expectation, so the loop below cannot index past the shorter list.
        ASSERT_EQ(times.size(), due.size());
        for (size_t i = 0; i < due.size(); ++i) {
            EXPECT_GE(times[i], due[i] - 1e-4f) << "spawn " << i;
            EXPECT_LT(times[i], due[i] + kFrame + 1e-4f) << "spawn " << i;
        }
    }
    PeriodicalSpawner* spawner = nullptr;
    std::vector<float> times;
};

TEST_F(Periodic, ThreeCyclesSpawnAfterTheDelayThenEveryRepeatAndEndOneRepeatLater) {
    spawner->cycles = 3;
    spawner->delay = 2.0f;
    spawner->repeatingTime = 1.0f;
    spawner->Activate();
    EXPECT_TRUE(spawner->Active());
    // Past the third spawn at 2 + 1 + 1 = 4 s but short of the end at 5 s, which the next 0.15 s
    // crosses.
    StepSeconds(4.9f);
    ExpectSpawnsAt({2.0f, 3.0f, 4.0f});
    EXPECT_TRUE(spawner->Active());
    StepSeconds(0.15f);
    EXPECT_FALSE(spawner->Active()) << "inactive from 5 s";
    StepSeconds(3.0f);
    EXPECT_EQ(times.size(), 3u);
}

TEST_F(Periodic, NoCyclesNeverSpawn) {
    spawner->cycles = 0;
    spawner->Activate();
    StepSeconds(3.0f);
    EXPECT_TRUE(times.empty());
    EXPECT_FALSE(spawner->Active());
}

TEST_F(Periodic, EndlessCyclesGoOnUntilDeactivated) {
    // The cycles keep their default, which sets no end.
    spawner->repeatingTime = 0.5f;
    spawner->Activate();
    StepSeconds(2.3f);
    ASSERT_GE(times.size(), 4u);
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], 0.5f - 1e-4f) << "gap " << i;
        EXPECT_LT(times[i] - times[i - 1], 0.5f + kFrame + 1e-4f) << "gap " << i;
    }
    spawner->Deactivate();
    EXPECT_FALSE(spawner->Active());
    const size_t before = times.size();
    StepSeconds(2.0f);
    EXPECT_EQ(times.size(), before);
}

TEST_F(Periodic, ActivatingWhileActiveRestartsOnlyWhenAskedTo) {
    spawner->cycles = 1;
    spawner->delay = 1.0f;
    spawner->Activate();
    StepSeconds(0.5f);
    // Ignored while the first wait runs, so the spawn comes at 1.0 s. A restart would move it to
    // 1.5 s, after the check at 1.1 s.
    spawner->Activate();
    StepSeconds(0.6f);
    ExpectSpawnsAt({1.0f});

    times.clear();
    spawner->reActivateIfIsActive = true;
    spawner->Activate();
    StepSeconds(0.5f);
    spawner->Activate();  // at 1.6 s: the wait starts again
    StepSeconds(1.5f);
    ASSERT_EQ(times.size(), 1u);
    // Restarted at 1.6 s, the wait of 1 s ends at 2.6 s. Without the restart the spawn would have
    // come at about 2.1 s.
    EXPECT_GT(times[0], 2.5f);
}

TEST_F(Periodic, ItCanActivateOnItsFirstFrame) {
    spawner->activateOnStart = true;
    spawner->cycles = 1;
    Step();
    EXPECT_TRUE(spawner->Active());
    StepSeconds(0.1f);
    EXPECT_EQ(times.size(), 1u);
}

TEST_F(Periodic, ARoutineStoppedWithItsObjectLeavesTheSpawnerInactive) {
    spawner->delay = 1.0f;
    spawner->Activate();
    // This stops the routine without a call to Deactivate. If the spawner still counted as active,
    // the Activate below would be ignored.
    spawner->gameObject().SetActive(false);
    spawner->gameObject().SetActive(true);
    EXPECT_FALSE(spawner->Active());
    spawner->Activate();
    StepSeconds(1.1f);
    EXPECT_EQ(times.size(), 1u) << "it can be activated again";
}

}  // namespace
