#pragma once

#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/event.h"
#include "foundation/signals.h"

namespace Settings {

// One option of a setting.
struct SelectionSettingItem {
    std::string key;   // the option's identifier
    std::string name;  // the phrase name of its label
    engine::Event<> OnSelected;
};

// A user setting: the index of one option out of a short list, kept in the stored
// preferences under "Settings/" followed by its key.
class SelectionSetting : public engine::DataAsset {
public:
    static constexpr const char* kStoragePrefix = "Settings/";

    std::string key;
    std::string name;  // the phrase name of its title
    int defaultID = 0;
    std::vector<SelectionSettingItem> items;
    IntSignal OnSelected;

    // The chosen index as stored, or defaultID when nothing is; not checked against the items.
    int SelectedID() const { return selectedID; }
    std::string StorageKey() const { return kStoragePrefix + key; }

    // Reads the stored index; no signal is raised.
    void OnEnable() override;

private:
    int selectedID = 0;
};

}  // namespace Settings
