/*
 * Applies a list of parameter changes to the current microbe and keeps a list of the microbes that
 * got them, so that UnApply() can undo them on those alone. While enabled, a listener on the level
 * manager calls Apply() again for a new microbe if the booster is active.
 */
#include "progression/parameter_changer_booster.h"

#include <algorithm>

#include "microbe/microbe.h"
#include "progression/level_manager.h"

namespace Zorv::Player::Progress::Boosters {

// The argument is not used: Apply() reads LevelManager::CurrentMicrobe(), which must already be
// the new microbe when the event is raised.
void ParameterChangerBooster::ApplyIfIsActive(Microbes::Microbe* /*microbe*/) {
    if (IsActive()) Apply();
}

void ParameterChangerBooster::OnEnable() {
    Init();
    if (LevelManager* manager = levelManager.Get())
        microbeListener = manager->OnCurrentMicrobe.AddListener(
            [this](Microbes::Microbe* microbe) { ApplyIfIsActive(microbe); });
}

void ParameterChangerBooster::OnDisable() {
    if (LevelManager* manager = levelManager.Get()) manager->OnCurrentMicrobe.RemoveListener(microbeListener);
    microbeListener = 0;
}

void ParameterChangerBooster::Apply() {
    Microbes::Microbe* microbe = LevelManager::CurrentMicrobe();
    if (!microbe) return;
    std::erase_if(changed, [](const engine::Ref<Microbes::Microbe>& each) { return !each; });
    // A second Do() on the same microbe would stack the changes, while UnApply() undoes them once
    // per entry.
    if (std::ranges::any_of(
            changed, [microbe](const engine::Ref<Microbes::Microbe>& each) { return each == microbe; }))
        return;
    for (MicrobeParameterChanger& changer : microbeParameterChangers) changer.Do(*microbe);
    changed.emplace_back(microbe);
}

void ParameterChangerBooster::UnApply() {
    for (const engine::Ref<Microbes::Microbe>& each : changed) {
        if (Microbes::Microbe* microbe = each.Get()) {
            for (MicrobeParameterChanger& changer : microbeParameterChangers) changer.UnDo(*microbe);
        }
    }
    changed.clear();
}

}  // namespace Zorv::Player::Progress::Boosters
