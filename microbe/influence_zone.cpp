/*
 * Puts a status effect on foes that enter a trigger. Start ties the zone to the microbe holding
 * the item, and OnDestroy releases that tie. A touch must pass the tag, microbe, chance and team
 * tests in turn; it then refreshes a matching influence on the victim or adds a new one. The data
 * object is shared, not copied, with the influences it is given to, so a change to it shows in
 * effects already running.
 */
#include "microbe/influence_zone.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "foundation/tap_owner.h"
#include "microbe/damagable.h"
#include "microbe/item.h"
#include "microbe/microbe.h"
#include "microbe/team.h"

namespace Zorv::Mechanics::Influences {

Teams::TeamInstance* MicrobeInfluenceZone::Team() {
    return Teams::TeamInstance::Of(*this, team);
}

void MicrobeInfluenceZone::Awake() {
    chance.SetBaseValue(1.0f);
    // The base chance goes in as the multiplier over a base value of 1.
    chance.SetMultiplier(baseChance);
}

void MicrobeInfluenceZone::Start() {
    Zorv::Microbes::Microbe* owner = Zorv::Microbes::Items::Item::OwnerOf(holder);
    if (!owner || !data) return;
    engine::Collider2D* body = owner->collider.Get();
    engine::Collider2D* zone = GetComponent<engine::Collider2D>();
    if (body && zone) engine::Physics2D::IgnoreCollision(*body, *zone);
    // With the owner as a key, zones of owners A and B do not match each other's effects and both
    // run, while a second touch from A finds A's effect again.
    if (tagMe) data->keys.emplace_back(owner);
    // Kept because detaching the item clears its microbe: OnDestroy could then no longer find the
    // owner through holder.
    registeredOwner = &owner->gameObject();
    TAPOwner::RegisterIfOwner(registeredOwner.Get(), data->value);
    TAPOwner::RegisterIfOwner(registeredOwner.Get(), data->time);
    TAPOwner::RegisterIfOwner(registeredOwner.Get(), chance);
}

void MicrobeInfluenceZone::OnDestroy() {
    engine::GameObject* owner = registeredOwner.Get();
    if (!owner) return;
    TAPOwner::UnRegisterIfOwner(owner, data->value);
    TAPOwner::UnRegisterIfOwner(owner, data->time);
    TAPOwner::UnRegisterIfOwner(owner, chance);
    registeredOwner.Reset();
}

void MicrobeInfluenceZone::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!data || std::find(targetTags.begin(), targetTags.end(), other.gameObject().tag) == targetTags.end())
        return;
    auto* victim = other.gameObject().GetComponent<Zorv::Microbes::Microbe>();
    if (!victim) return;
    // With a chance of 0.3 a roll of 0.31 is dropped and one of 0.3 passes.
    if (engine::Random::value() > chance.Value()) return;
    if (Teams::TeamInstance::CheckFriend(Team(), victim->GetComponent<Teams::TeamInstance>())) return;
    InfluenceOn(*victim).SetData(data);
}

MicrobeInfluence& MicrobeInfluenceZone::InfluenceOn(Zorv::Microbes::Microbe& victim) {
    for (MicrobeInfluence* existing : victim.GetComponents<MicrobeInfluence>()) {
        // One that has ended is on its way out: a new effect starts instead.
        if (existing->IsDestroying() || !existing->Data()) continue;
        // The running effect's keys must all be among the zone's; extra keys in the zone do not
        // prevent a match.
        if (existing->Data()->HasSameKeys(*data)) return *existing;
    }
    // The new influence has no data until the caller's SetData. Dealers are attached only here, so
    // a refreshed effect goes on reporting its hits to the dealers of the zone that created it.
    auto& made = victim.gameObject().AddComponent<MicrobeInfluence>();
    // Member listeners: a hit reaches each dealer through the listener's record, which holds
    // the dealer's liveness, with no closure of its own to read.
    for (const engine::Ref<Damagable>& dealer : targetDamagables) {
        if (Damagable* live = dealer.Get()) made.OnDamaged.AddListener(live, &Damagable::RaiseDamaged);
    }
    return made;
}

void MicrobeInfluenceChance::Init(engine::GameObject* object) {
    // Only the multiplier is set; the base value stays what the parameter already holds.
    SetMultiplier(baseChance);
    TAPOwner::RegisterIfOwner(object, *this);
}

}  // namespace Zorv::Mechanics::Influences
