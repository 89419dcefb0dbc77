/*
 * Keeps a microbe's list of active influences and applies or reverses their changes as they come
 * and go. The list guards the pairing: a repeated registration or an unknown removal returns
 * before it touches the microbe. Listeners are told after the change has been made.
 */
#include <algorithm>
#include <memory>

#include "microbe/influence.h"
#include "microbe/microbe.h"

namespace Zorv::Microbes {

using Zorv::Mechanics::Influences::MicrobeInfluence;
using Zorv::Mechanics::Influences::MicrobeInfluenceData;

namespace {

MicrobeInfluenceData* EffectOf(MicrobeInfluence& influence) {
    // Null for data of another type, in which case the influence is still listed and announced but
    // changes nothing here.
    return dynamic_cast<MicrobeInfluenceData*>(influence.Data().get());
}

}  // namespace

void Microbe::RegisterInfluence(MicrobeInfluence* influence) {
    if (!influence || std::find(influences.begin(), influences.end(), influence) != influences.end()) return;
    influences.emplace_back(influence);
    if (MicrobeInfluenceData* effect = EffectOf(*influence)) effect->DoChangers(*this);
    OnInfluenceRegistered.Invoke(influence);
}

void Microbe::UnRegisterInfluence(MicrobeInfluence* influence) {
    auto found = std::find(influences.begin(), influences.end(), influence);
    if (!influence || found == influences.end()) return;
    influences.erase(found);
    // References to influences that have since been destroyed are swept out here.
    std::erase_if(influences, [](const engine::Ref<MicrobeInfluence>& listed) { return !listed; });
    if (MicrobeInfluenceData* effect = EffectOf(*influence)) effect->UnDoChangers(*this);
    OnInfluenceUnRegistered.Invoke(influence);
}

}  // namespace Zorv::Microbes
