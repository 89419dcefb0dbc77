/*
 * Reads the text from the store on each call; the default is returned for a missing key but not
 * written back.
 */
#include "foundation/stored_string.h"

#include "engine/store/preference_store.h"

namespace Events {

std::string StoredString::Value() const {
    return engine::PlayerPrefs::GetString(key, defaultValue);
}

void StoredString::SetValue(const std::string& value) const {
    engine::PlayerPrefs::SetString(key, value);
}

// The only place that raises OnValue; SetValue stays silent.
void StoredString::Check() {
    OnValue.Invoke(Value());
}

}  // namespace Events
