#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/time/wall_clock.h"

namespace engine {

// A span written in a custom time-span format such as "mm\:ss" or "hh\:mm\:ss": "d" to
// "dddddddd" the whole days, "h"/"hh" the hours of the day (0 to 23), "m"/"mm" the minutes
// of the hour (0 to 59), "s"/"ss" the seconds of the minute (0 to 59), each truncated and
// written with at least as many digits as letters; "\c" writes c, and text between single or
// double quotes is written as it stands. The sign is not written: a negative span shows its
// size. Nothing when the format holds anything else (an unescaped ':' included).
std::optional<std::string> FormatTimeSpan(TimeSpan span, std::string_view format);

}  // namespace engine
