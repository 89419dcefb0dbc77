#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/time/wall_clock.h"

namespace engine {

// The one text form of a stored date-time, whatever the locale: the local time to the second
// with its distance from UTC, "2025-03-01T14:05:09+01:00". A text read back names the same
// instant, told in the local time of the zone in force now, so a change of time zone
// between runs moves nothing.
std::string DateTimeToText(DateTime local);
// Nothing when the text is not exactly of that form or names no real date and time.
std::optional<DateTime> DateTimeFromText(std::string_view text);

}  // namespace engine
