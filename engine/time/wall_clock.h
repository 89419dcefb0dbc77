#pragma once

#include <chrono>
#include <memory>

namespace engine {

// A date-time in the device's local time (no zone attached), to the microsecond.
using DateTime = std::chrono::local_time<std::chrono::microseconds>;
// An instant in UTC, to the microsecond.
using UtcDateTime = std::chrono::sys_time<std::chrono::microseconds>;
using TimeSpan = std::chrono::microseconds;
// How far local time is ahead of UTC.
using UtcOffset = std::chrono::seconds;

// Fractional seconds as a span; a non-finite value reads as zero.
TimeSpan SecondsSpan(double seconds);
// A local date-time from its calendar fields (month and day from 1).
DateTime MakeDateTime(int year, unsigned month, unsigned day, int hour = 0, int minute = 0,
                      double second = 0.0);

// Where the wall clock's "now" and its time zone come from. The zone is the device's
// unless a source says otherwise.
class WallClockSource {
public:
    virtual ~WallClockSource() = default;
    virtual DateTime Now() const = 0;
    // The offset in force at a local date-time (either one where the clocks went back).
    virtual UtcOffset OffsetOf(DateTime local) const;
    // The offset in force at an instant.
    virtual UtcOffset OffsetAt(UtcDateTime instant) const;
};

// The wall clock: the local date-time, from the device clock unless a source is installed.
class WallClock {
public:
    static DateTime Now();
    // Earlier than every moment the clock can tell: "never happened".
    static constexpr DateTime MinValue() {
        return DateTime{std::chrono::local_days{std::chrono::year{1} / 1 / 1}};
    }
    // For the whole process; null restores the device clock.
    static void SetSource(std::shared_ptr<const WallClockSource> source);
    // The device clock's local date-time, whatever source is installed.
    static DateTime DeviceNow();

    // Between local time and UTC, in the time zone of the installed source.
    static UtcOffset OffsetOf(DateTime local);
    static UtcDateTime ToUtc(DateTime local) {
        return UtcDateTime{local.time_since_epoch() - OffsetOf(local)};
    }
    static DateTime ToLocal(UtcDateTime instant);
};

// A wall clock set by hand that also moves on with the current run's real time, as the
// device clock does while frames pass. Set it again when a new run starts: real time
// starts over there. Its zone has one fixed offset, UTC unless set.
class ManualWallClock : public WallClockSource {
public:
    explicit ManualWallClock(DateTime start);
    DateTime Now() const override;
    UtcOffset OffsetOf(DateTime local) const override;
    UtcOffset OffsetAt(UtcDateTime instant) const override;
    void Set(DateTime now);
    void Advance(TimeSpan span) { anchor_ += span; }
    // Moves the clock into another zone: the same instant, told in the new local time.
    void SetOffset(UtcOffset offset);

private:
    DateTime anchor_;
    double anchorRealtime_ = 0.0;
    UtcOffset offset_{0};
};

}  // namespace engine
