/*
 * Runs Team::Awake, then hands color to the Microbe beside myBase's Injurable; a missing base or
 * microbe is skipped.
 */
#include "world/vc_team.h"

#include "microbe/injurable.h"
#include "microbe/microbe.h"

namespace Zorv::Mechanics::VirusCarrier::Teams {

void VCTeam::Awake() {
    Team::Awake();
    if (Injurable* base = myBase.Get()) {
        if (auto* microbe = base->GetComponent<Microbes::Microbe>()) microbe->SetColor(color);
    }
}

}  // namespace Zorv::Mechanics::VirusCarrier::Teams
