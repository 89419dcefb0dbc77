/*
 * Tells the local date-time and converts between local time and UTC. Reads go to one process-wide
 * source if one is installed and otherwise to the device's clock and zone, which the C library's
 * time functions supply. The manual clock pairs a date-time with the run's real time at the moment
 * it was set, and adds the real time passed since on each read.
 */
#include "engine/time/wall_clock.h"

#include <cmath>
#include <ctime>

#include "engine/core/runtime.h"

namespace engine {

namespace {
// Built on first use, so code running during static initialisation can reach it. Null means the
// device clock.
std::shared_ptr<const WallClockSource>& Source() {
    static std::shared_ptr<const WallClockSource> source;
    return source;
}

// Without a current run this is 0, so a manual clock then stands still at its anchor.
double Realtime() {
    const Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->time().realtimeSinceStartup : 0.0;
}
}  // namespace

TimeSpan SecondsSpan(double seconds) {
    // Checked before the cast, since converting NaN or infinity to an integer count is undefined.
    if (!std::isfinite(seconds)) return TimeSpan::zero();
    return std::chrono::duration_cast<TimeSpan>(std::chrono::duration<double>(seconds));
}

DateTime MakeDateTime(int year, unsigned month, unsigned day, int hour, int minute, double second) {
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{day}};
    // Time fields are added as durations, so hour 25 runs on to 01:00 the next day.
    return DateTime{std::chrono::local_days{date}} + std::chrono::hours{hour} + std::chrono::minutes{minute} +
           SecondsSpan(second);
}

DateTime WallClock::Now() {
    if (const auto& source = Source()) return source->Now();
    return DeviceNow();
}

void WallClock::SetSource(std::shared_ptr<const WallClockSource> source) {
    Source() = std::move(source);
}

UtcOffset WallClockSource::OffsetOf(DateTime local) const {
    // mktime reads the fields as local time and settles summer time itself.
    const auto day = std::chrono::floor<std::chrono::days>(local);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{std::chrono::floor<std::chrono::seconds>(local - day)};
    std::tm fields{};
    fields.tm_year = static_cast<int>(date.year()) - 1900;
    fields.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    fields.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    fields.tm_hour = static_cast<int>(clock.hours().count());
    fields.tm_min = static_cast<int>(clock.minutes().count());
    fields.tm_sec = static_cast<int>(clock.seconds().count());
    fields.tm_isdst = -1;
    const std::time_t instant = std::mktime(&fields);
    if (instant == static_cast<std::time_t>(-1)) return UtcOffset{0};
    const auto localSeconds = std::chrono::floor<std::chrono::seconds>(local.time_since_epoch());
    // Local noon in a zone two hours ahead is 10:00 UTC, so 43200 - 36000 gives 7200.
    return localSeconds - std::chrono::seconds{instant};
}

UtcOffset WallClockSource::OffsetAt(UtcDateTime instant) const {
    const std::time_t seconds = std::chrono::floor<std::chrono::seconds>(instant).time_since_epoch().count();
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return UtcOffset{0};
    return UtcOffset{local.tm_gmtoff};
}

namespace {
// The device's zone, for when no source is installed.
const WallClockSource& DeviceZone() {
    // Overrides the pure virtual Now only; the zone lookups are the base class's.
    struct Device final : WallClockSource {
        DateTime Now() const override { return WallClock::DeviceNow(); }
    };
    static const Device device;
    return device;
}

const WallClockSource& Zone() {
    const auto& source = Source();
    return source ? *source : DeviceZone();
}
}  // namespace

UtcOffset WallClock::OffsetOf(DateTime local) {
    return Zone().OffsetOf(local);
}

DateTime WallClock::ToLocal(UtcDateTime instant) {
    return DateTime{instant.time_since_epoch() + Zone().OffsetAt(instant)};
}

DateTime WallClock::DeviceNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto utc = std::chrono::duration_cast<TimeSpan>(now.time_since_epoch());
    return DateTime{utc + std::chrono::seconds{local.tm_gmtoff}};
}

ManualWallClock::ManualWallClock(DateTime start) {
    Set(start);
}

DateTime ManualWallClock::Now() const {
    // Set to 12:00 at real time 30, it reads 12:00:15 at real time 45.
    return anchor_ + SecondsSpan(Realtime() - anchorRealtime_);
}

void ManualWallClock::Set(DateTime now) {
    anchor_ = now;
    anchorRealtime_ = Realtime();
}

UtcOffset ManualWallClock::OffsetOf(DateTime /*local*/) const {
    return offset_;
}

UtcOffset ManualWallClock::OffsetAt(UtcDateTime /*instant*/) const {
    return offset_;
}

void ManualWallClock::SetOffset(UtcOffset offset) {
    // Uses the old offset, so it must run before the assignment below. Going from 0 to 3600 turns
    // 12:00 into 13:00.
    anchor_ += offset - offset_;
    offset_ = offset;
}

}  // namespace engine
