#pragma once

#include <vector>

#include "engine/core/object.h"
#include "foundation/signal_invokers.h"
#include "microbe/injurable.h"

namespace Zorv::Mechanics {
class Damagable;
}
namespace Zorv::Microbes::Items {
class Item;
}

namespace Zorv::Player::Progress::Trackers {

// Relays the hits of the player's item's damage dealers, and turns a hit into a kill (1) or
// its damage for a challenge. On anyone else's item it removes itself.
class DamagableItemTracker : public Events::Invokers::FloatSignalInvoker {
public:
    engine::Ref<Microbes::Items::Item> item;
    std::vector<engine::Ref<Mechanics::Damagable>> damagables;
    Mechanics::InjuredEvent OnDamaged;

    void Damaged(Mechanics::Injurable* victim, float damage, float restHP);
    // 1 when the hit did damage and left no HP.
    void OnCheckKill(Mechanics::Injurable* victim, float damage, float restHP);
    void OnCheckDamage(Mechanics::Injurable* victim, float damage, float restHP);

    void Start() override;
    void OnDestroy() override;
};

}  // namespace Zorv::Player::Progress::Trackers
