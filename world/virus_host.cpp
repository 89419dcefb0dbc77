#include "world/virus_host.h"

#include <algorithm>

#include "world/virus.h"

namespace Zorv::Mechanics::VirusCarrier {

bool VirusHost::IsInfected() const {
    return std::any_of(viruses.begin(), viruses.end(),
                       [](const engine::Ref<Virus>& virus) { return virus.IsAlive(); });
}

void VirusHost::Infect(Virus* virus) {
    if (!virus || !isInfectable) return;
    viruses.emplace_back(virus);
    OnInfected.Invoke(virus);
}

void VirusHost::UnInfect(Virus* virus) {
    auto found = std::find(viruses.begin(), viruses.end(), virus);
    if (found == viruses.end()) return;
    viruses.erase(found);
    OnUnInfected.Invoke(virus);
}

void VirusHost::UnInfectAll() {
    const std::vector<engine::Ref<Virus>> carried = viruses;
    for (const auto& virus : carried) {
        if (Virus* live = virus.Get()) UnInfect(live);
    }
    viruses.clear();
}

}  // namespace Zorv::Mechanics::VirusCarrier
