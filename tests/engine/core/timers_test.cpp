/*
 * Checks delayed and repeating calls that are made by method name on a component. Ticker lists its
 * methods in a table, Invoke and InvokeRepeating set timers against those names, and stepping the
 * runtime fires them in game time. The counts and times that Ticker records show when the calls
 * came and what cancels them.
 */
#include <gtest/gtest.h>

#include "engine/core/method_table.h"
#include "engine/core/runtime.h"
#include "tests/support/headless.h"

namespace {

class Ticker : public engine::Component {
public:
    int ticks = 0;
    int other = 0;
    std::vector<float> tickTimes;

    void Tick() {
        ++ticks;
        tickTimes.push_back(engine::Time::time());
    }
    void Other() { ++other; }

    const engine::MethodTable* Methods() const override {
        // One table serves all Tickers; a name missing from it cannot be invoked.
        static const auto table =
            engine::MethodTable::Of<Ticker>({{"Tick", &Ticker::Tick}, {"Other", &Ticker::Other}});
        return &table;
    }
};

class Timers : public testsupport::HeadlessTest {
protected:
    Ticker& MakeTicker() { return Make("ticker").AddComponent<Ticker>(); }
};

TEST_F(Timers, ZeroDelayFiresOnTheNextPassNotInsideTheCall) {
    Ticker& t = MakeTicker();
    t.Invoke("Tick", 0.0f);
    EXPECT_EQ(t.ticks, 0);
    Step();
    EXPECT_EQ(t.ticks, 1);
    // Further frames show that a plain Invoke fires once and does not repeat.
    Step(3);
    EXPECT_EQ(t.ticks, 1);
}

TEST_F(Timers, DelayCountsGameTime) {
    Ticker& t = MakeTicker();
    t.Invoke("Tick", 1.0f);
    StepSeconds(0.95f);
    EXPECT_EQ(t.ticks, 0);
    StepSeconds(0.1f);
    EXPECT_EQ(t.ticks, 1);
}

TEST_F(Timers, RepeatingFiresEveryPeriod) {
    Ticker& t = MakeTicker();
    t.InvokeRepeating("Tick", 0.5f, 1.0f);
    StepSeconds(3.6f);
    ASSERT_EQ(t.ticks, 4);  // 0.5, 1.5, 2.5, 3.5
    for (size_t i = 0; i < t.tickTimes.size(); ++i) {
        // A timer fires on the first frame at or after its due time, so each call may be up to one
        // frame of 1/45 s late. The allowance does not grow with i, so lateness must not add up
        // from one period to the next.
        EXPECT_NEAR(t.tickTimes[i], 0.5f + static_cast<float>(i), 1.0f / 45.0f + 1e-4f);
    }
}

TEST_F(Timers, CancelByNameLeavesOthers) {
    Ticker& t = MakeTicker();
    t.InvokeRepeating("Tick", 0.1f, 0.1f);
    t.InvokeRepeating("Other", 0.1f, 0.1f);
    EXPECT_TRUE(t.IsInvoking("Tick"));
    // Cancelled before any frame has run, so the count below must be exactly zero.
    t.CancelInvoke("Tick");
    EXPECT_FALSE(t.IsInvoking("Tick"));
    EXPECT_TRUE(t.IsInvoking());
    StepSeconds(0.5f);
    EXPECT_EQ(t.ticks, 0);
    EXPECT_GT(t.other, 0);
    t.CancelInvoke();
    EXPECT_FALSE(t.IsInvoking());
}

TEST_F(Timers, KeepRunningWhileDisabledOrInactive) {
    Ticker& t = MakeTicker();
    t.InvokeRepeating("Tick", 0.1f, 0.1f);
    t.SetEnabled(false);
    StepSeconds(0.25f);
    // Due at 0.1 and 0.2 s, so two calls fit into 0.25 s.
    EXPECT_GE(t.ticks, 2);
    int before = t.ticks;
    // Unlike routines, which end when their object is deactivated, timers go on.
    t.gameObject().SetActive(false);
    StepSeconds(0.25f);
    EXPECT_GT(t.ticks, before);
}

TEST_F(Timers, EndWithTheComponent) {
    Ticker& t = MakeTicker();
    t.InvokeRepeating("Tick", 0.1f, 0.1f);
    engine::Destroy(&t.gameObject());
    // The object is gone after this frame, so t must not be used below.
    Step();
    EXPECT_EQ(runtime().timerCount(), 0u);
    StepSeconds(1.0f);  // would touch freed memory under ASan if the timer lived on
}

TEST_F(Timers, UnknownMethodIsLogged) {
    Ticker& t = MakeTicker();
    t.Invoke("Missing", 0.0f);
    // The log is read after a frame, so the test holds whether the name is looked up at the call
    // or when the timer fires.
    Step();
    EXPECT_TRUE(log().Contains("Missing"));
}

TEST_F(Timers, TimeScaleSlowsThem) {
    Ticker& t = MakeTicker();
    engine::Time::SetTimeScale(0.5f);
    t.Invoke("Tick", 1.0f);
    // At half speed 1.5 s gives 0.75 s of game time, short of the delay; the further 0.6 s makes
    // it 1.05 s.
    StepSeconds(1.5f);
    EXPECT_EQ(t.ticks, 0);
    StepSeconds(0.6f);
    EXPECT_EQ(t.ticks, 1);
}

}  // namespace
