#include "progression/damagable_item_tracker.h"

#include "engine/core/runtime.h"
#include "microbe/damagable.h"
#include "microbe/item.h"
#include "microbe/microbe.h"

namespace Zorv::Player::Progress::Trackers {

void DamagableItemTracker::Start() {
    const Microbes::Microbe* owner = Microbes::Items::Item::OwnerOf(item);
    if (!owner || !owner->isPlayer) {
        engine::Destroy(this);
        return;
    }
    for (const auto& dealer : damagables) {
        if (Mechanics::Damagable* live = dealer.Get())
            live->OnDamaged.AddListener(this, &DamagableItemTracker::Damaged);
    }
}

void DamagableItemTracker::OnDestroy() {
    for (const auto& dealer : damagables) {
        if (Mechanics::Damagable* live = dealer.Get())
            live->OnDamaged.RemoveListener(this, &DamagableItemTracker::Damaged);
    }
}

void DamagableItemTracker::Damaged(Mechanics::Injurable* victim, float damage, float restHP) {
    OnDamaged.Invoke(victim, damage, restHP);
}

// A dead body takes no more damage, so a bite into a corpse reports 0 received and 0 left: only a
// blow that did damage is the kill.
void DamagableItemTracker::OnCheckKill(Mechanics::Injurable*, float damage, float restHP) {
    if (damage != 0.0f && restHP <= 0.0f) InvokeEvent(1.0f);
}

void DamagableItemTracker::OnCheckDamage(Mechanics::Injurable*, float damage, float) {
    InvokeEvent(damage);
}

}  // namespace Zorv::Player::Progress::Trackers
