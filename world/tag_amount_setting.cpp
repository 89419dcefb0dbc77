/*
 * Uses the selected option's id as an index into multipliers and rescales the amount of each
 * listed tag in place.
 */
#include "world/tag_amount_setting.h"

#include "engine/core/math.h"
#include "foundation/selection_setting.h"
#include "world/area_tag.h"
#include "world/area_world.h"

namespace Zorv::World::Areas::Configuration {

void TagAmountSetting::Tune(AreaWorld& world) {
    const Settings::SelectionSetting* chosen = setting.Get();
    if (!chosen) return;
    const int id = chosen->SelectedID();
    if (id < 0 || id >= static_cast<int>(multipliers.size())) return;
    const float multiplier = multipliers[static_cast<size_t>(id)];
    // Works on the current amount, so repeats compound: at a multiplier of 2, 10 becomes 20 and a
    // second Tune makes it 40.
    for (const std::string& key : tags) {
        if (AreaTag* tag = world.GetTag(key))
            tag->amount = engine::Mathf::SaturatingToInt(multiplier * static_cast<float>(tag->amount));
    }
}

}  // namespace Zorv::World::Areas::Configuration
