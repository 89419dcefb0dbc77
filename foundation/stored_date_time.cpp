/*
 * Writes and reads moments as text through a matching pair of conversions, so the stored form must
 * stay one that DateTimeFromText accepts.
 */
#include "foundation/stored_date_time.h"

#include <string>

#include "engine/core/log.h"
#include "engine/store/preference_store.h"
#include "engine/time/date_time_text.h"

namespace StoredDateTime {

void Store(std::string_view key, engine::DateTime moment) {
    engine::PlayerPrefs::SetString(key, engine::DateTimeToText(moment));
}

std::optional<engine::DateTime> Load(std::string_view key) {
    // A missing key is the normal "none" case and returns before the warning below, which is kept
    // for text that fails to parse.
    if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    const std::string text = engine::PlayerPrefs::Store().FindString(key).value_or("");
    std::optional<engine::DateTime> moment = engine::DateTimeFromText(text);
    if (!moment)
        engine::Log::WarningFormat("{0}: the stored date-time \"{1}\" cannot be read; it counts as none.",
                                   key, text);
    // Empty after a failed parse too, so callers handle unreadable and missing values alike.
    return moment;
}

}  // namespace StoredDateTime
