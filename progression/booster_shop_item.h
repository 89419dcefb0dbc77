#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "progression/base_booster.h"
#include "progression/shop_item.h"

namespace engine {
class LocalizedText;
}

namespace Zorv::Player::Progress::Boosters {
class BoostActivator;
}

namespace UI::Shop {

// A booster's entry in the shop: the product that is bought, the booster's length in minutes
// on its time text, and the booster's start, end, enabling and disabling passed on.
class BoosterShopItem : public ShopItem {
public:
    Zorv::Player::Progress::Boosters::BaseBooster* booster = nullptr;
    engine::Ref<engine::LocalizedText> time;
    engine::Ref<Zorv::Player::Progress::Boosters::BoostActivator> boostActivator;
    // Set: an entry whose booster is not running and of which none is owned hides itself.
    bool dontDisplayZero = false;

    Zorv::Player::Progress::Boosters::BaseBoosterSignal OnActivate;
    Zorv::Player::Progress::Boosters::BaseBoosterSignal OnDeactivate;
    Zorv::Player::Progress::Boosters::BaseBoosterSignal OnEnabled;
    Zorv::Player::Progress::Boosters::BaseBoosterSignal OnBoosterDisabled;

    // The length on the time text (whole minutes), the booster's signals followed, and its
    // state announced.
    void InitBooster();
    // Hands the booster to the activator.
    void ApplyToBoostActivator();
    void CheckDisplay();

    void ActivateEvent(Zorv::Player::Progress::Boosters::BaseBooster* b) { OnActivate.Invoke(b); }
    void DeactivateEvent(Zorv::Player::Progress::Boosters::BaseBooster* b) { OnDeactivate.Invoke(b); }
    void EnableEvent(Zorv::Player::Progress::Boosters::BaseBooster* b) { OnEnabled.Invoke(b); }
    void DisableEvent(Zorv::Player::Progress::Boosters::BaseBooster* b) { OnBoosterDisabled.Invoke(b); }

    // The product first, then the booster.
    void Start() override;
    void OnEnable() override { CheckDisplay(); }
    void OnDestroy() override;

private:
    void Unfollow();

    engine::Ref<Zorv::Player::Progress::Boosters::BaseBooster> followed;
};

}  // namespace UI::Shop
