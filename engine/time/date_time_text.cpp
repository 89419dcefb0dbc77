/*
 * Writes a local date-time as fixed-width text and reads such text back. Writing splits the time
 * into a calendar day and a time of day and asks WallClock for the offset at that moment. Reading
 * checks length, separators, digits and ranges in turn; only then does it build an instant in UTC
 * and hand it to WallClock::ToLocal. A failed check gives nothing, so no half-read date gets out.
 */
#include "engine/time/date_time_text.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// Doubles as the reader's pattern: its length and separators must match, while '0' marks a digit
// place and '+' the sign place, both checked later.
constexpr std::string_view kForm = "0000-00-00T00:00:00+00:00";
// 18:00 comes to 1080 minutes and passes; 18:01 is 1081 and is refused.
constexpr int kLongestOffsetMinutes = 18 * 60;

// The number written by `digits` characters from `at`; nothing unless all are digits.
std::optional<int> Digits(std::string_view text, size_t at, size_t digits) {
    int value = 0;
    for (size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::string DateTimeToText(DateTime local) {
    // Floor, not a cast toward zero: for times before 1970 it still picks the earlier second and
    // day, so the time of day is never negative.
    const auto second = std::chrono::floor<std::chrono::seconds>(local);
    const auto day = std::chrono::floor<std::chrono::days>(second);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{second - day};
    const long offsetMinutes =
        std::chrono::duration_cast<std::chrono::minutes>(WallClock::OffsetOf(local)).count();
    // Hours and minutes come from the size alone: -90 gives '-', 1 and 30, written -01:30.
    const long offset = std::labs(offsetMinutes);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ld%c%02ld:%02ld",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<long>(clock.hours().count()),
                  static_cast<long>(clock.minutes().count()), static_cast<long>(clock.seconds().count()),
                  offsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
    return text;
}

std::optional<DateTime> DateTimeFromText(std::string_view text) {
    // Must come first: the fixed positions below, up to index 24, are read without a bounds check
    // of their own.
    if (text.size() != kForm.size()) return std::nullopt;
    for (size_t i = 0; i < kForm.size(); ++i) {
        if (kForm[i] != '0' && kForm[i] != '+' && text[i] != kForm[i]) return std::nullopt;
    }
    const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    const auto offsetHours = Digits(text, 20, 2), offsetMinutes = Digits(text, 23, 2);
    const char sign = text[19];
    if (!year || !month || !day || !hour || !minute || !second || !offsetHours || !offsetMinutes)
        return std::nullopt;
    if (sign != '+' && sign != '-') return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*year},
                                           std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    // chrono stores an impossible date without complaint, so ok() must be asked: it refuses
    // 2025-02-29. It would accept year 0, hence the extra test.
    if (*year < 1 || !date.ok() || *hour > 23 || *minute > 59 || *second > 59 || *offsetMinutes > 59)
        return std::nullopt;
    const int offset = *offsetHours * 60 + *offsetMinutes;
    if (offset > kLongestOffsetMinutes) return std::nullopt;
    const auto localTime = std::chrono::local_days{date} + std::chrono::hours{*hour} +
                           std::chrono::minutes{*minute} + std::chrono::seconds{*second};
    // Local time is UTC plus the offset, so the offset is taken away: 14:05:09+01:00 becomes
    // 13:05:09 UTC.
    const auto instant =
        UtcDateTime{localTime.time_since_epoch() - std::chrono::minutes{sign == '-' ? -offset : offset}};
    return WallClock::ToLocal(instant);
}

}  // namespace engine
