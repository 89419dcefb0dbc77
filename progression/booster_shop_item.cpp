/*
 * Connects a shop entry to its booster. InitBooster writes the length, subscribes to the booster's
 * four signals and then announces its current state through the entry's own signals, so the
 * display is right before anything changes. Unfollow undoes the subscriptions on a new InitBooster
 * and on destruction.
 */
#include "progression/booster_shop_item.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/localized_text.h"
#include "progression/booster_listener.h"
#include "progression/product.h"

namespace UI::Shop {

using Zorv::Player::Progress::Boosters::BaseBooster;

void BoosterShopItem::Start() {
    ShopItem::Start();
    InitBooster();
}

void BoosterShopItem::InitBooster() {
    Unfollow();
    if (!booster) return;
    // One hour and 30 minutes show as "90"; the seconds field is left out.
    if (engine::LocalizedText* text = time.Get())
        text->SetArgument(0, std::to_string(booster->Minutes() + 60 * booster->Hours()));
    booster->OnActivate.AddListener(this, &BoosterShopItem::ActivateEvent);
    booster->OnDeactivate.AddListener(this, &BoosterShopItem::DeactivateEvent);
    booster->OnEnabled.AddListener(this, &BoosterShopItem::EnableEvent);
    booster->OnDisabled.AddListener(this, &BoosterShopItem::DisableEvent);
    // The public booster field can be reassigned at any time, so the subscribed one is remembered
    // separately for Unfollow to detach from.
    followed = booster;
    (booster->IsActive() ? OnActivate : OnDeactivate).Invoke(booster);
    (booster->IsEnabled() ? OnEnabled : OnBoosterDisabled).Invoke(booster);
}

void BoosterShopItem::ApplyToBoostActivator() {
    if (auto* activator = boostActivator.Get()) activator->SetBooster(booster);
}

void BoosterShopItem::CheckDisplay() {
    // A running booster keeps its entry visible even when none is left to use.
    if (!dontDisplayZero || !booster || booster->IsActive()) return;
    const Economy::Products::Product* owned = product.Get();
    // An entry without a product counts as owning none.
    if (!owned || owned->Count() <= 0) gameObject().SetActive(false);
}

void BoosterShopItem::Unfollow() {
    if (BaseBooster* old = followed.Get()) {
        old->OnActivate.RemoveListener(this, &BoosterShopItem::ActivateEvent);
        old->OnDeactivate.RemoveListener(this, &BoosterShopItem::DeactivateEvent);
        old->OnEnabled.RemoveListener(this, &BoosterShopItem::EnableEvent);
        old->OnDisabled.RemoveListener(this, &BoosterShopItem::DisableEvent);
    }
    followed.Reset();
}

void BoosterShopItem::OnDestroy() {
    Unfollow();
    ShopItem::OnDestroy();
}

}  // namespace UI::Shop
