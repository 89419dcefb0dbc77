#include "foundation/stored_preference_value.h"

#include "engine/store/preference_store.h"

void StoredPreferenceValue::Awake() {
    // A real value has no field to hold it, so it is neither read nor written.
    switch (valueType) {
        case type::str:
            if (performGet) {
                valueString = engine::PlayerPrefs::GetString(valueName, "");
            } else {
                engine::PlayerPrefs::SetString(valueName, valueString);
            }
            break;
        case type::integer:
            if (performGet) {
                valueInt = engine::PlayerPrefs::GetInt(valueName, 0);
            } else {
                engine::PlayerPrefs::SetInt(valueName, valueInt);
            }
            break;
        case type::real:
            break;
    }
}
