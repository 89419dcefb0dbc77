/*
 * Raises the base damage of the listed dealers by a share of the owner's maximum health: 200
 * health with a multiplier of 0.05 adds 10 to each.
 */
#include "microbe/damage_by_hp.h"

#include "microbe/damagable.h"
#include "microbe/injurable.h"
#include "microbe/item.h"
#include "microbe/microbe.h"

namespace Zorv::Microbes::Items::Mechanics {

void DamageByHP::Apply() {
    Microbe* owner = Item::OwnerOf(item);
    const Zorv::Mechanics::Injurable* health = owner ? owner->mainInjuring.Get() : nullptr;
    // Without an owner or its mainInjuring nothing is added.
    if (!health) return;
    const float added = health->MaxHealth() * multiplier;
    for (const auto& dealer : damagables) {
        if (Zorv::Mechanics::Damagable* live = dealer.Get())
            live->damage.SetBaseValue(live->damage.BaseValue() + added);
    }
}

}  // namespace Zorv::Microbes::Items::Mechanics
