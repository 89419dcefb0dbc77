#include "engine/time/wall_clock.h"

#include <cmath>
#include <ctime>

#include "engine/core/runtime.h"

namespace engine {

namespace {
std::shared_ptr<const WallClockSource>& Source() {
    static std::shared_ptr<const WallClockSource> source;
    return source;
}

double Realtime() {
    const Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->time().realtimeSinceStartup : 0.0;
}
}  // namespace

TimeSpan SecondsSpan(double seconds) {
    if (!std::isfinite(seconds)) return TimeSpan::zero();
    return std::chrono::duration_cast<TimeSpan>(std::chrono::duration<double>(seconds));
}

DateTime MakeDateTime(int year, unsigned month, unsigned day, int hour, int minute, double second) {
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{day}};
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
    return anchor_ + SecondsSpan(Realtime() - anchorRealtime_);
}

void ManualWallClock::Set(DateTime now) {
    anchor_ = now;
    anchorRealtime_ = Realtime();
}

}  // namespace engine
