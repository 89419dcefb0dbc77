/*
 * Tags microbes and their damage dealers with a TeamInstance, which other code compares through
 * CheckFriend. Awake tags the listed members and subscribes to their skin signal; when a skin is
 * ready, InitMicrobe tags each dealer and sets the colour. OnDestroy removes the subscriptions but
 * leaves the tags in place.
 */
#include "microbe/team.h"

#include "engine/core/game_object.h"
#include "microbe/damagable.h"
#include "microbe/microbe.h"

namespace Zorv::Mechanics::Teams {

namespace {
using SkinInit = void (Team::*)(Microbes::Microbe*, Microbes::Skins::Skin*);
// The typed pointer selects the two-argument overload of InitMicrobe, and gives AddListener and
// RemoveListener the same method to match on.
constexpr SkinInit kOnSkinInitialized = &Team::InitMicrobe;
}  // namespace

void Team::Awake() {
    for (const auto& member : microbes) {
        Microbes::Microbe* microbe = member.Get();
        if (!microbe) continue;
        // A member that already has an instance keeps the team it holds.
        if (!microbe->GetComponent<TeamInstance>()) TeamInstance::AddInstance(microbe, this);
        microbe->OnSkinInitialized.AddListener(this, kOnSkinInitialized);
    }
}

void Team::OnDestroy() {
    for (const auto& member : microbes) {
        if (Microbes::Microbe* microbe = member.Get())
            microbe->OnSkinInitialized.RemoveListener(this, kOnSkinInitialized);
    }
}

void Team::InitMicrobe(Microbes::Microbe* microbe, Microbes::Skins::Skin* /*skin*/) {
    InitMicrobe(microbe);
}

void Team::InitMicrobe(Microbes::Microbe* microbe) {
    if (!microbe) return;
    microbe->ForeachDamagable([this, microbe](Damagable& dealer) {
        TeamInstance::AddInstance(&dealer, this);
        microbe->SetColor(color);
    });
}

bool TeamInstance::CheckFriend(const TeamInstance* t1, const TeamInstance* t2) {
    return t1 && t2 && t1->team == t2->team;
}

bool TeamInstance::CheckFriend(const engine::GameObject* go1, const engine::GameObject* go2) {
    if (!go1 || !go2) return false;
    return CheckFriend(go1->GetComponent<TeamInstance>(), go2->GetComponent<TeamInstance>());
}

TeamInstance* TeamInstance::Of(const engine::Component& on, engine::Ref<TeamInstance>& cached) {
    if (!cached) cached = on.GetComponent<TeamInstance>();
    return cached.Get();
}

TeamInstance* TeamInstance::AddInstance(engine::Component* x, Teams::Team* team) {
    return x ? AddInstance(&x->gameObject(), team) : nullptr;
}

TeamInstance* TeamInstance::AddInstance(engine::GameObject* obj, Teams::Team* team) {
    if (!obj) return nullptr;
    TeamInstance* instance = obj->GetComponent<TeamInstance>();
    if (!instance) instance = &obj->AddComponent<TeamInstance>();
    // Set on an existing instance too, so a dealer tagged for another team moves to this one.
    // Passing null clears the team.
    instance->SetTeam(team);
    return instance;
}

}  // namespace Zorv::Mechanics::Teams
