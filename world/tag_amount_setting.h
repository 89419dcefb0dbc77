#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "world/area_tuner.h"

namespace Settings {
class SelectionSetting;
}

namespace Zorv::World::Areas::Configuration {

// Scales the start amounts of some tags by the multiplier of the option chosen in a user
// setting. A choice without a multiplier, or a key that names no tag, changes nothing.
class TagAmountSetting : public AreaTuner {
public:
    engine::Ref<Settings::SelectionSetting> setting;
    std::vector<float> multipliers;  // one per option of the setting
    std::vector<std::string> tags;

    void Tune(AreaWorld& world) override;
};

}  // namespace Zorv::World::Areas::Configuration
