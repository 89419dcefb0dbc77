#pragma once

#include <optional>
#include <string_view>

#include "engine/time/wall_clock.h"

// Date-times kept in the stored preferences, in the one text form of engine::DateTimeToText:
// countdowns, boosters and whatever else must outlive the process on the wall clock.
namespace StoredDateTime {

void Store(std::string_view key, engine::DateTime moment);
// The moment stored under key; nothing when none is. A value that cannot be read as a
// date-time is logged with its key and text, and left in the store.
std::optional<engine::DateTime> Load(std::string_view key);

}  // namespace StoredDateTime
