/*
 * Holds the virus's side of its link to a host. A touch calls VirusHost::Infect and FreeHost calls
 * VirusHost::UnInfect, and both call back into SetHost, so the host's list and currentHost change
 * together. Calling SetHost directly changes this side alone.
 */
#include "world/virus.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/transform_tweens.h"
#include "world/virus_host.h"

namespace Zorv::Mechanics::VirusCarrier {

engine::Transform& Virus::SelfTransform() const {
    if (engine::Transform* own = selfTransform.Get()) return *own;
    return transform();
}

void Virus::SetHost(VirusHost* host) {
    if (host) {
        currentHost = host;
        SelfTransform().SetParent(&host->transform(), true);
        hosted = true;
        OnHost.Invoke(host);
        return;
    }
    // Read before clearing, because OnUnHost reports the host that was left; it is null if that
    // host is already gone.
    VirusHost* old = currentHost.Get();
    currentHost = nullptr;
    SelfTransform().SetParent(nullptr, true);
    hosted = false;
    OnUnHost.Invoke(old);
}

void Virus::FreeHost() {
    if (VirusHost* host = currentHost.Get()) host->UnInfect(this);
}

void Virus::MoveInsideHost(float time) {
    if (!Hosted()) return;
    // The target is local zero, which is the host's origin because SetHost made the host the
    // parent.
    engine::DOLocalMove(SelfTransform(), engine::Vector3{}, time);
}

void Virus::OnTriggerEnter2D(engine::Collider2D& other) {
    if (Hosted()) return;
    const std::string& tag = other.gameObject().tag;
    if (std::find(targetTags.begin(), targetTags.end(), tag) == targetTags.end()) return;
    if (VirusHost* host = other.GetComponent<VirusHost>()) host->Infect(this);
}

}  // namespace Zorv::Mechanics::VirusCarrier
