/*
 * Applies the changers when a microbe enters the trigger and undoes them when it leaves or the
 * zone is disabled. The affected list decides both: only an unlisted microbe is changed, and only
 * a listed one is restored.
 */
#include "microbe/trigger_parameter_changer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "microbe/microbe.h"

bool TriggerParameterChanger::Affects(const Zorv::Microbes::Microbe* microbe) const {
    return microbe && std::find(affected.begin(), affected.end(), microbe) != affected.end();
}

void TriggerParameterChanger::AffectMicrobe(Zorv::Microbes::Microbe* microbe) {
    if (!microbe || Affects(microbe)) return;
    for (auto& changer : parameterChangers) changer.Do(*microbe);
    affected.emplace_back(microbe);
}

void TriggerParameterChanger::UnAffectMicrobe(Zorv::Microbes::Microbe* microbe) {
    if (!Affects(microbe)) return;
    for (auto& changer : parameterChangers) changer.UnDo(*microbe);
    affected.erase(std::find(affected.begin(), affected.end(), microbe));
}

void TriggerParameterChanger::OnTriggerEnter2D(engine::Collider2D& other) {
    AffectMicrobe(other.GetComponent<Zorv::Microbes::Microbe>());
}

void TriggerParameterChanger::OnTriggerExit2D(engine::Collider2D& other) {
    UnAffectMicrobe(other.GetComponent<Zorv::Microbes::Microbe>());
}

void TriggerParameterChanger::OnDisable() {
    // Walks a copy, because UnAffectMicrobe erases from affected during the loop.
    for (const auto& microbe : std::vector<engine::Ref<Zorv::Microbes::Microbe>>(affected)) {
        UnAffectMicrobe(microbe.Get());
    }
    // Microbes destroyed while inside come back as null and are skipped above, so their dead
    // references are removed here.
    std::erase_if(affected, [](const auto& microbe) { return !microbe; });
}
