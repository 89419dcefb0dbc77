/*
 * Checks that a queue of deferred calls holds each one back to a later frame, counts delays in
 * unscaled time, and drops callbacks and notices whose owner or target is gone. The tests step the
 * headless engine and then drain the queue by hand, gathering results in a list whose order is the
 * order of the calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_callback.h"
#include "engine/ads/deferred_calls.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "tests/support/headless.h"

namespace {

using engine::ads::DeferredCalls;

class DeferredCallsTest : public testsupport::HeadlessTest {
protected:
    // Runs the queue at every frame start, as the ad networks do.
    void Frame() {
        // The step comes first: a call posted in the current frame is not due until the frame has
        // moved on.
        Step();
        calls.RunDue();
    }
    DeferredCalls calls;
    std::vector<std::string> ran;
};

TEST_F(DeferredCallsTest, ACallPostedWithoutDelayWaitsForALaterFrame) {
    Step();
    calls.Post([this] { ran.push_back("now"); });
    calls.RunDue();
    EXPECT_TRUE(ran.empty()) << "never within the frame that posted it";
    Frame();
    EXPECT_EQ(ran, std::vector<std::string>{"now"});
    EXPECT_EQ(calls.pending(), 0u);
}

TEST_F(DeferredCallsTest, DelaysCountUnscaledTimeSoGameSpeedHoldsNothingBack) {
    engine::Time::SetTimeScale(0.0f);
    calls.Post([this] { ran.push_back("one second"); }, 1.0);
    // 0.9 s fall short of the 1.0 s delay; the 0.1 s added below complete it.
    StepSeconds(0.9f, 0.1f);
    calls.RunDue();
    EXPECT_TRUE(ran.empty());
    StepSeconds(0.1f, 0.1f);
    calls.RunDue();
    EXPECT_EQ(ran, std::vector<std::string>{"one second"}) << "a frozen game clock does not hold it";
}

TEST_F(DeferredCallsTest, DueCallsRunEarliestFirstAndCallsTheyPostWait) {
    calls.Post([this] { ran.push_back("late"); }, 0.5);
    calls.Post([this] {
        ran.push_back("first");
        calls.Post([this] { ran.push_back("posted by a call"); });
    });
    calls.Post([this] { ran.push_back("second"); });
    // A full second passes before the single drain, so all three are due at once. The two without
    // delay run in posting order, then the one due at 0.5 s, though it was posted first.
    StepSeconds(1.0f, 1.0f);
    calls.RunDue();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "late"}));
    Frame();
    EXPECT_EQ(ran.back(), "posted by a call");
}

TEST_F(DeferredCallsTest, ACallbackOfAGoneOwnerIsDropped) {
    auto& owner = Make("Manager");
    int calledBack = 0;
    engine::ads::Callback<int> callback(owner, [&calledBack](int n) { calledBack += n; });
    callback(1);
    engine::Destroy(owner);
    Step();
    EXPECT_FALSE(callback.IsAlive());
    callback(10);
    EXPECT_EQ(calledBack, 1);
}

struct Notice {
    int heard = 0;
};

TEST_F(DeferredCallsTest, ANoticeForAReleasedObjectIsDropped) {
    auto kept = std::make_shared<Notice>();
    auto released = std::make_shared<Notice>();
    engine::ads::PostNotice(calls, kept, [](Notice& n) { ++n.heard; });
    engine::ads::PostNotice(calls, released, [](Notice& n) { ++n.heard; });
    // Watches the object without owning it, so the check after the frame can tell that no pending
    // notice still holds it.
    std::weak_ptr<Notice> gone = released;
    released.reset();
    Frame();
    EXPECT_EQ(kept->heard, 1);
    EXPECT_TRUE(gone.expired());
}

}  // namespace
