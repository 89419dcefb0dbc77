/*
 * Maps a flag to the stored ints 1 and 0; a missing key or another number, such as 2, reads as
 * false.
 */
#include "foundation/stored_bool.h"

#include "engine/store/preference_store.h"

namespace detail {

bool StoredFlag::Value() const {
    return engine::PlayerPrefs::GetInt(key, 0) == 1;
}

// Raises no signal; call Check afterwards to announce the new value.
void StoredFlag::SetValue(bool value) const {
    engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
}

void StoredFlag::Check() {
    if (Value()) {
        OnTrue.Invoke();
    } else {
        OnFalse.Invoke();
    }
}

}  // namespace detail
