/*
 * Loads the chosen index when the asset is enabled; SelectedID() then answers from that copy
 * without reading the store.
 */
#include "foundation/selection_setting.h"

#include "engine/store/preference_store.h"

namespace Settings {

void SelectionSetting::OnEnable() {
    selectedID = engine::PlayerPrefs::GetInt(StorageKey(), defaultID);
}

}  // namespace Settings
