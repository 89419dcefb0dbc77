#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "progression/shop_item.h"

namespace engine {
class Animator;
class RectTransform;
}  // namespace engine

namespace UI::Shop {

// The shop screen: which entry is selected, buying and selling it, and the "locked" notice
// shown beside an entry whose owned copies are all in use. The four notices are for the
// quarters of the list an entry may stand in: left or right, up or down.
class ShopController : public engine::Component {
public:
    // The state a notice's animator plays to show itself.
    static constexpr const char* kShowState = "Show";

    engine::Ref<engine::RectTransform> content;  // the list's rectangle, the entries' parent
    engine::Ref<engine::Animator> notificationLU;
    engine::Ref<engine::Animator> notificationRU;
    engine::Ref<engine::Animator> notificationLD;
    engine::Ref<engine::Animator> notificationRD;

    ShopItemSignal OnSelected;
    engine::Event<> OnResetSelected;
    engine::Event<> OnSuccessfullyBought;
    engine::Event<> OnSuccessfullySold;

    ShopItem* Selected() const { return selected.Get(); }
    // Selects the entry (and selects it again whenever it shows its product afresh).
    void SelectItem(ShopItem* item);
    void ResetSelectedItem(bool invokeEvent);
    void BuySelected() { Buy(selected.Get()); }
    void Buy(ShopItem* item);
    void SellSelected() { Sell(selected.Get()); }
    // A product whose copies are all in use is not sold: the locked notice shows instead.
    void Sell(ShopItem* item);
    void ShowLockedNotification();
    // Asks the ads client for an interstitial.
    void showInter();

    void OnDestroy() override;

private:
    engine::Animator* NoticeFor(float x, float y) const;

    engine::Ref<ShopItem> selected;
};

}  // namespace UI::Shop
