/*
 * Keeps the list of viruses riding a host and pairs it with each virus's own link. Infect and
 * UnInfect edit the list, then call Virus::SetHost, then raise their event, so listeners find both
 * sides in agreement.
 */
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
    if (std::find(viruses.begin(), viruses.end(), virus) != viruses.end()) return;
    // Leaving the old host first keeps the virus out of two lists at once.
    if (VirusHost* other = virus->CurrentHost(); other && other != this) other->UnInfect(virus);
    std::erase_if(viruses, [](const engine::Ref<Virus>& carried) { return !carried; });
    viruses.emplace_back(virus);
    virus->SetHost(this);
    OnInfected.Invoke(virus);
}

void VirusHost::UnInfect(Virus* virus) {
    auto found = std::find(viruses.begin(), viruses.end(), virus);
    if (!virus || found == viruses.end()) return;
    viruses.erase(found);
    virus->SetHost(nullptr);
    OnUnInfected.Invoke(virus);
}

void VirusHost::UnInfectAll() {
    // Iterates over a copy because UnInfect erases from viruses, which would invalidate the loop's
    // iterators.
    const std::vector<engine::Ref<Virus>> carried = viruses;
    for (const auto& virus : carried) {
        if (Virus* live = virus.Get()) UnInfect(live);
    }
    std::erase_if(viruses, [](const engine::Ref<Virus>& gone) { return !gone; });
}

}  // namespace Zorv::Mechanics::VirusCarrier
