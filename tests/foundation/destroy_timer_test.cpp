/*
 * Drives DestroyTimer through simulated frames and checks when its object goes away. Each test
 * holds an engine::Ref, which can still be asked IsAlive() once the object is removed, and
 * advances time in fixed steps. Zero, positive and negative times, an inactive object and a direct
 * DestroySelf call are covered.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "foundation/destroy_timer.h"
#include "tests/support/headless.h"

namespace {

class DestroyTimerTest : public testsupport::HeadlessTest {
protected:
    engine::Ref<engine::GameObject> Timed(float seconds) {
        auto& object = Make("Timed");
        object.AddComponent<DestroyTimer>().destroyTimer = seconds;
        return &object;
    }
};

TEST_F(DestroyTimerTest, ZeroRemovesTheObjectAtTheEndOfItsFirstFrame) {
    auto object = Timed(0.0f);
    Step(1, 0.02f);
    EXPECT_FALSE(object.IsAlive());
}

TEST_F(DestroyTimerTest, ATimeRemovesTheObjectThatLongAfterItsFirstFrame) {
    auto object = Timed(0.5f);
    // 23 steps of 0.02 s reach 0.46 s, just short of the 0.5 s set; the further 0.1 s passes it.
    StepSeconds(0.46f, 0.02f);
    EXPECT_TRUE(object.IsAlive());
    StepSeconds(0.1f, 0.02f);
    EXPECT_FALSE(object.IsAlive());
}

TEST_F(DestroyTimerTest, ANegativeTimeKeepsTheObject) {
    auto object = Timed(-1.0f);
    StepSeconds(5.0f, 0.1f);
    EXPECT_TRUE(object.IsAlive());
}

TEST_F(DestroyTimerTest, AnObjectThatNeverRunsAFrameIsKept) {
    auto object = Timed(0.0f);
    object->SetActive(false);
    StepSeconds(1.0f, 0.1f);
    EXPECT_TRUE(object.IsAlive()) << "an inactive object has no first frame";
}

TEST_F(DestroyTimerTest, DestroySelfRemovesTheObjectAfterTheGivenTime) {
    // The negative time rules out a removal by the timer itself, so DestroySelf must cause it:
    // alive after 0.1 s, gone by 0.3 s.
    auto object = Timed(-1.0f);
    object->GetComponent<DestroyTimer>()->DestroySelf(0.2f);
    StepSeconds(0.1f, 0.02f);
    EXPECT_TRUE(object.IsAlive());
    StepSeconds(0.2f, 0.02f);
    EXPECT_FALSE(object.IsAlive());
}

}  // namespace
