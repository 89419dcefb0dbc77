/*
 * Tests a countdown that keeps its finish in PlayerPrefs and so goes on across restarts. The
 * fixture builds a timer, records its start, tick and finish signals, and advances the game in
 * steps of 1/16 second that move the test's wall clock too. Fixed steps decide when the timer
 * looks; the wall clock decides how much time is left. RestartWithClock stands for closing the
 * game and opening it at another time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/store/preference_store.h"
#include "engine/time/date_time_text.h"
#include "engine/time/time.h"
#include "foundation/stored_date_time.h"
#include "foundation/time_remaining.h"
#include "tests/support/headless.h"

namespace {

using namespace std::chrono_literals;
using engine::MakeDateTime;
using engine::WallClock;
using State = TimeRemaining::RemainingState;

// One fixed step per frame, of a length that adds up to a second exactly.
constexpr float kStep = 1.0f / 16.0f;
// Serves both as the timer's name and as the preference key of its finish; the start is stored
// under this key plus "/Started".
const std::string kKey = "Lab/Process";

class Countdown : public testsupport::HeadlessTest {
protected:
    Countdown() { engine::Time::SetFixedDeltaTime(kStep); }

    // A countdown set up as a scene would have it, whose signals are written down.
    TimeRemaining& Make(int h, int m, int s, bool skipFirst = true) {
        // The scope stays open until the return, so name, length and listeners are all set when it
        // closes. HeadlessTest::Make is qualified below because this Make hides it.
        engine::BuildScope scope;
        auto& timer = HeadlessTest::Make("Timer").AddComponent<TimeRemaining>();
        timer.timerName = kKey;
        timer.hours = h;
        timer.minutes = m;
        timer.seconds = s;
        timer.skipFirst = skipFirst;
        timer.OnStart.AddListener([this] { heard.push_back("start"); });
        timer.OnFinish.AddListener([this] { heard.push_back("finish"); });
        timer.OnTick.AddListener([this](engine::TimeSpan rest) {
            heard.push_back("tick");
            rests.push_back(rest);
        });
        return timer;
    }
    void Frames(int frames = 1) { Step(frames, kStep); }
    // Steps to the frame of the next tick or finish, so the wall clock reads as it did there.
    void UntilTick() {
        // Ticks are 17 steps apart, so 20 frames leave a margin. A start signal would end the wait
        // as well. A failed assertion leaves only this helper, and the calling test goes on.
        const size_t before = heard.size();
        for (int frame = 0; frame < 20 && heard.size() == before; ++frame) Frames();
        ASSERT_GT(heard.size(), before) << "no tick within a second and a step";
    }
    // A negative span sets the clock back. Stored preferences outlive the restart, which is how
    // the next timer finds the earlier countdown; the recorded signals are dropped so that only
    // the new run is checked.
    void RestartWithClock(engine::TimeSpan later) {
        Restart();
        engine::Time::SetFixedDeltaTime(kStep);
        wallClock().Advance(later);
        heard.clear();
        rests.clear();
    }
    // Hands over the signals and empties the list, so the next call sees only later ones. The
    // recorded rests stay, and keep their indices.
    std::vector<std::string> Heard() { return std::exchange(heard, {}); }
    static std::string Stored() { return engine::PlayerPrefs::GetString(kKey); }
    static std::string Text(engine::DateTime moment) { return engine::DateTimeToText(moment); }

    std::vector<std::string> heard;
    std::vector<engine::TimeSpan> rests;
};

using Signals = std::vector<std::string>;

TEST_F(Countdown, WithSkipFirstAndNothingStoredItStartsFinishedAndStoresNothing) {
    TimeRemaining& timer = Make(0, 10, 0);
    EXPECT_EQ(timer.state, State::NotInitialized);
    Frames();
    EXPECT_EQ(timer.state, State::Idle);
    EXPECT_EQ(Heard(), Signals{"finish"});
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kKey));
    Frames(40);
    EXPECT_EQ(Heard(), Signals{}) << "an idle countdown does not tick";
}

TEST_F(Countdown, WithoutSkipFirstItRunsAFullCountdownAndStoresItsFinish) {
    TimeRemaining& timer = Make(0, 10, 0, false);
    Frames();
    EXPECT_EQ(timer.state, State::Remaining);
    EXPECT_EQ(Heard(), (Signals{"start", "tick"})) << "the first tick comes with the first step";
    EXPECT_EQ(timer.NextFinish(), WallClock::Now() + 10min);
    // One frame has moved the clock by 1/16 second, so the finish is 12:10:00.0625 and the stored
    // text drops the fraction.
    EXPECT_EQ(Stored(), "2026-01-01T12:10:00+00:00") << "to the second";
    EXPECT_EQ(timer.Rest(), 10min);
}

TEST_F(Countdown, ARestartPicksUpTheStoredFinishWithTheRightRest) {
    Make(0, 10, 0).StartTimer();
    RestartWithClock(4min);
    TimeRemaining& again = Make(0, 10, 0);
    Frames();
    EXPECT_EQ(again.state, State::Remaining);
    EXPECT_EQ(Heard(), (Signals{"start", "tick"}));
    EXPECT_NEAR(std::chrono::duration<double>(again.Rest()).count(), 360.0, 1.0);
}

TEST_F(Countdown, AFinishPassedWhileTheGameWasClosedEndsOnTheFirstFrame) {
    Make(0, 10, 0).StartTimer();
    RestartWithClock(11min);
    // Without skipFirst a timer that found nothing stored would start a countdown, so a lone
    // finish signal shows that the past finish was read.
    TimeRemaining& again = Make(0, 10, 0, false);
    Frames();
    EXPECT_EQ(again.state, State::Idle);
    EXPECT_EQ(Heard(), Signals{"finish"}) << "no start: the countdown was over";
    EXPECT_EQ(Stored(), "2026-01-01T12:10:00+00:00") << "the finish is kept";
}

TEST_F(Countdown, AZeroLengthCountdownStartsAndEndsAtTheNextTick) {
    TimeRemaining& timer = Make(0, 0, 0);
    Frames();
    Heard();
    timer.StartTimer();
    // Even with nothing left to wait for, a start does not finish at once; the end comes with the
    // next check.
    EXPECT_EQ(timer.state, State::Remaining);
    EXPECT_EQ(Heard(), Signals{"start"});
    Frames();
    EXPECT_EQ(timer.state, State::Idle);
    EXPECT_EQ(Heard(), Signals{"finish"});
}

TEST_F(Countdown, TheTotalIsTheConfiguredLengthWhateverTheRest) {
    TimeRemaining& timer = Make(1, 2, 3);
    EXPECT_EQ(timer.TotalRemainingSeconds(), 3723);
    Frames();
    timer.StartTimer();
    timer.Skip(1h);
    EXPECT_EQ(timer.TotalRemainingSeconds(), 3723);
}

TEST_F(Countdown, ItTicksOncePerSecondOfStepsPlusOneStep) {
    TimeRemaining& timer = Make(0, 1, 0, false);
    std::vector<uint64_t> tickedAt;
    timer.OnTick.AddListener([&](engine::TimeSpan) { tickedAt.push_back(runtime().fixedStepCount()); });
    log().Clear();
    // Ticks fall on steps 1, 18, 35 and 52; the next would be on step 69.
    Frames(60);
    ASSERT_EQ(tickedAt.size(), 4u);
    for (size_t i = 1; i < tickedAt.size(); ++i)
        EXPECT_EQ(tickedAt[i] - tickedAt[i - 1], 17u) << "16 steps + 1";
    EXPECT_EQ(log().Count("tick"), 4u);
    EXPECT_EQ(rests[1], 60s - engine::SecondsSpan(17 * kStep)) << "each tick reads the wall clock";
}

TEST_F(Countdown, WhilePausedItDoesNotTickAndAfterwardsTheRestIsRight) {
    TimeRemaining& timer = Make(0, 1, 0, false);
    Frames();
    engine::Time::SetTimeScale(0.0f);
    Heard();
    // 160 frames put 10 seconds on the wall clock without a physics step. The tick after the pause
    // then finds 60 - 10 - 1.0625 = 48.9375 seconds left.
    Frames(16 * 10);
    EXPECT_EQ(Heard(), Signals{}) << "no physics steps, no ticks";
    engine::Time::SetTimeScale(1.0f);
    Frames(17);
    EXPECT_EQ(Heard(), Signals{"tick"});
    EXPECT_EQ(timer.Rest(), 60s - 10s - engine::SecondsSpan(17 * kStep))
        << "the pause counted on the wall clock";
}

TEST_F(Countdown, ItEndsOnTheTickThatFindsNoRest) {
    TimeRemaining& timer = Make(0, 0, 2, false);
    // The checks on steps 1, 18 and 35 find 2, 0.9375 and -0.125 seconds left, so the third ends
    // the countdown instead of ticking.
    Frames(40);
    EXPECT_EQ(Heard(), (Signals{"start", "tick", "tick", "finish"}));
    EXPECT_EQ(timer.state, State::Idle);
    timer.StartTimer();
    EXPECT_EQ(timer.state, State::Remaining) << "an idle countdown starts again";
}

TEST_F(Countdown, SkippingPastTheFinishStartsAndEndsAtTheNextTick) {
    TimeRemaining& timer = Make(0, 10, 0);
    Frames();
    timer.StartTimer();
    Frames(17);
    Heard();
    timer.Skip(9min);
    EXPECT_EQ(timer.NextFinish(), testsupport::StartOfTest() + engine::SecondsSpan(kStep) + 1min);
    // The first skip left the finish one minute after the start; this one moves it four minutes
    // before. Each skip signals a start and the finish is stored, but the end waits for the next
    // tick.
    timer.Skip(5min);
    EXPECT_EQ(Heard(), (Signals{"start", "start"}));
    EXPECT_EQ(Stored(), Text(timer.NextFinish()));
    Frames(17);
    EXPECT_EQ(Heard(), Signals{"finish"});
}

// A start asked for before the first frame, as a screen may do from its own Awake.
TEST_F(Countdown, AStartBeforeTheFirstFrameHasTheConfiguredLength) {
    TimeRemaining& timer = Make(0, 5, 0);
    timer.StartTimer();
    EXPECT_EQ(timer.NextFinish(), testsupport::StartOfTest() + 5min);
    // skipFirst is on here, yet the first frame must not end a countdown that has already been
    // started.
    Frames();
    EXPECT_EQ(timer.state, State::Remaining);
}

TEST_F(Countdown, AnUnreadableFinishIsLoggedAndCountsAsNothingStored) {
    for (bool skipFirst : {true, false}) {
        SCOPED_TRACE(skipFirst);
        RestartWithClock(0s);
        engine::PlayerPrefs::SetString(kKey, "01.01.2026 12:10:00");
        log().Clear();
        TimeRemaining& timer = Make(0, 10, 0, skipFirst);
        Frames();
        EXPECT_TRUE(log().Contains(kKey + ": the stored date-time \"01.01.2026 12:10:00\" cannot be read"))
            << log().Joined();
        // With skipFirst no countdown starts, so nothing overwrites the unreadable text; without
        // it the new finish replaces it.
        if (skipFirst) {
            EXPECT_EQ(timer.state, State::Idle);
            EXPECT_EQ(Heard(), Signals{"finish"});
            EXPECT_EQ(Stored(), "01.01.2026 12:10:00") << "kept until the next start";
        } else {
            EXPECT_EQ(timer.state, State::Remaining);
            EXPECT_EQ(Heard(), (Signals{"start", "tick"}));
            EXPECT_EQ(timer.Rest(), 10min);
            EXPECT_EQ(Stored(), Text(WallClock::Now() + 10min));
        }
    }
}

TEST_F(Countdown, AClockSetBackWhileItRunsRestartsItWithItsLength) {
    TimeRemaining& timer = Make(0, 10, 0);
    Frames();
    timer.StartTimer();
    Frames(17 * 4);
    // The clock now reads earlier than the stored start. Left alone, the finish would be over 24
    // hours away, so the tick that notices starts the 10 minutes again and stores a new start and
    // finish.
    wallClock().Advance(-24h);
    log().Clear();
    UntilTick();
    EXPECT_EQ(timer.Rest(), 10min) << "not a day and ten minutes";
    EXPECT_EQ(Stored(), Text(WallClock::Now() + 10min));
    EXPECT_EQ(engine::PlayerPrefs::GetString(kKey + "/Started"), Text(WallClock::Now()));
    EXPECT_TRUE(log().Contains(kKey + ": the clock went back")) << log().Joined();
    log().Clear();
    UntilTick();
    EXPECT_FALSE(log().Contains("the clock went back")) << "once only";
    EXPECT_EQ(timer.Rest(), 10min - engine::SecondsSpan(17 * kStep));
}

TEST_F(Countdown, AClockSetBackBetweenRunsRestartsItWithItsLength) {
    Make(0, 10, 0).StartTimer();
    // The new timer never saw the clock change, so it has to recognise it from what the earlier
    // run stored.
    RestartWithClock(-24h);
    TimeRemaining& again = Make(0, 10, 0);
    Frames();
    EXPECT_EQ(Heard(), (Signals{"start", "tick"}));
    EXPECT_EQ(again.Rest(), 10min);
    EXPECT_EQ(again.NextFinish(), WallClock::Now() + 10min);
    EXPECT_LT(again.NextFinish(), testsupport::StartOfTest());
}

TEST_F(Countdown, AClockSetForwardFinishesEarly) {
    TimeRemaining& timer = Make(2, 0, 0);
    Frames();
    timer.StartTimer();
    wallClock().Advance(3h);
    Frames(17);
    EXPECT_EQ(timer.state, State::Idle);
}

TEST_F(Countdown, AQueuedFinishKeepsItsLength) {
    TimeRemaining& timer = Make(2, 0, 0);
    Frames();
    // The timer's own two hours begin at now + 2 h, so the finish is four hours away. Its start
    // lies ahead of the clock from the outset, and that alone must not be taken for a clock set
    // back.
    timer.StartTimerFrom(WallClock::Now() + 2h);  // behind another countdown that ends in two hours
    EXPECT_EQ(timer.Rest(), 4h);
    UntilTick();
    // The first tick comes one step after the start and the second 17 steps later, hence the 18
    // steps below.
    UntilTick();
    EXPECT_EQ(timer.Rest(), 4h - engine::SecondsSpan(18 * kStep)) << "a start ahead is no clock set back";
    RestartWithClock(-1h);
    TimeRemaining& again = Make(2, 0, 0);
    Frames();
    EXPECT_EQ(again.Rest(), 4h) << "set back, it starts over with the whole wait";
}

TEST_F(Countdown, AFinishStoredInAnotherTimeZoneIsTheSameInstant) {
    wallClock().SetOffset(1h);  // 13:00 at +01:00
    Make(0, 10, 0).StartTimer();
    EXPECT_EQ(Stored(), "2026-01-01T13:10:00+01:00");
    RestartWithClock(2min);
    // 12:02 UTC reads 10:02 at this offset. Comparing the local readings alone would put the
    // stored 13:10 more than three hours away.
    wallClock().SetOffset(-2h);  // 10:02 at -02:00
    TimeRemaining& again = Make(0, 10, 0);
    Frames();
    EXPECT_EQ(again.NextFinish(), MakeDateTime(2026, 1, 1, 10, 10, 0)) << "12:10 UTC at -02:00";
    // From 12:02 UTC plus one step to 12:10 UTC is 479.9375 seconds, within the tolerance.
    EXPECT_NEAR(std::chrono::duration<double>(again.Rest()).count(), 480.0, 0.1);
}

}  // namespace
