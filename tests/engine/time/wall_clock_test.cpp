/*
 * Checks the wall clock under both of its sources. The fixture's test clock starts at noon on 1
 * January 2026 at +00:00 and moves with the stepped frames or by hand, so its results can be
 * compared exactly. The DeviceWallClock tests do without the fixture, so the same static calls
 * answer from the device.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <memory>

#include "engine/time/wall_clock.h"
#include "tests/support/headless.h"

namespace {

using namespace std::chrono_literals;
using engine::MakeDateTime;
using engine::WallClock;

class WallClockTest : public testsupport::HeadlessTest {};

TEST_F(WallClockTest, TheTestClockStartsWhereItIsSetAndMovesWithTheFrames) {
    EXPECT_EQ(WallClock::Now(), testsupport::StartOfTest());
    StepSeconds(2.0f, 0.5f);
    EXPECT_EQ(WallClock::Now(), MakeDateTime(2026, 1, 1, 12, 0, 2));
    wallClock().Advance(4h);
    EXPECT_EQ(WallClock::Now(), MakeDateTime(2026, 1, 1, 16, 0, 2));
    wallClock().Set(MakeDateTime(2030, 6, 15, 8, 30, 0));
    // Frames carry on from the time just set, not from the start of the test.
    StepSeconds(1.0f, 0.5f);
    EXPECT_EQ(WallClock::Now(), MakeDateTime(2030, 6, 15, 8, 30, 1));
}

TEST_F(WallClockTest, ARestartedRunKeepsTheTimeOfDay) {
    StepSeconds(3.0f, 0.5f);
    Restart();
    EXPECT_EQ(WallClock::Now(), MakeDateTime(2026, 1, 1, 12, 0, 3)) << "real time starts over in a new run";
}

TEST_F(WallClockTest, CalendarFieldsAndSpansAddUp) {
    // Half a second carries through seconds, minutes and hours into the next day.
    EXPECT_EQ(MakeDateTime(2026, 1, 1, 23, 59, 59.5) + engine::SecondsSpan(0.5), MakeDateTime(2026, 1, 2));
    EXPECT_EQ(MakeDateTime(2024, 2, 28) + 24h, MakeDateTime(2024, 2, 29)) << "a leap day";
    // Converting NaN to an integer count of ticks is undefined in C++, so it has to be caught and
    // made zero.
    EXPECT_EQ(engine::SecondsSpan(std::nan("")), engine::TimeSpan::zero());
    EXPECT_LT(WallClock::MinValue(), MakeDateTime(1, 1, 1, 0, 0, 1));
    EXPECT_LT(WallClock::MinValue() + 30s, WallClock::Now()) << "arithmetic on the minimum is safe";
}

TEST_F(WallClockTest, AZoneChangeKeepsTheInstantAndMovesTheLocalTime) {
    wallClock().SetOffset(2h);
    EXPECT_EQ(WallClock::Now(), MakeDateTime(2026, 1, 1, 14, 0, 0)) << "the test clock began at +00:00";
    EXPECT_EQ(WallClock::OffsetOf(WallClock::Now()), 2h);
    // Taken while the zone is +02:00, where 14:00 is 12:00 UTC. After the change to -03:00 the
    // same instant reads 09:00; converting only then would have named another instant.
    const engine::UtcDateTime instant = WallClock::ToUtc(WallClock::Now());
    EXPECT_EQ(WallClock::ToLocal(instant), WallClock::Now());
    wallClock().SetOffset(-3h);
    EXPECT_EQ(WallClock::ToLocal(instant), MakeDateTime(2026, 1, 1, 9, 0, 0));
}

TEST(DeviceWallClock, WithoutASourceTheDeviceClockServes) {
    // Read first, so that the second reading cannot be the earlier one; the five seconds allow for
    // a slow machine.
    const engine::DateTime before = WallClock::DeviceNow();
    const engine::DateTime now = WallClock::Now();
    EXPECT_GE(now, before);
    EXPECT_LT(now - before, 5s);
    EXPECT_GT(now, MakeDateTime(2020, 1, 1));
}

// The device's zone as the C library tells it, whatever zone the machine is in.
TEST(DeviceWallClock, ItsZoneAgreesWithTheCLibrary) {
    // A time_t is compared here in whole seconds, so the fraction is dropped to keep both sides on
    // one instant.
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    ASSERT_TRUE(localtime_r(&seconds, &local));
    const engine::UtcDateTime instant{now};
    const engine::DateTime told = WallClock::ToLocal(instant);
    // Reading the UTC count as if it were local time leaves the zone's offset as the difference.
    // tm_gmtoff holds that offset in seconds east of UTC.
    EXPECT_EQ(told - engine::DateTime{instant.time_since_epoch()}, std::chrono::seconds{local.tm_gmtoff});
    EXPECT_EQ(WallClock::ToUtc(told), instant);
}

}  // namespace
