/*
 * Runs selection, trade and notices for the shop screen. One entry at a time is held as selected,
 * and the controller listens to that entry's OnInitialized, so a product shown afresh is announced
 * again through OnSelected. Buying and selling go through the entry's product, and the success
 * events are raised after the product has accepted. A sale blocked because no copy is free leads
 * to a notice chosen by the selected entry's place in the list.
 */
#include "progression/shop_controller.h"

#include "ads/hx_ad_client.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/ui/animator.h"
#include "engine/ui/rect_transform.h"
#include "progression/product.h"

namespace UI::Shop {

void ShopController::SelectItem(ShopItem* item) {
    // When the selected entry raises OnInitialized it arrives here as the same item, so the
    // listener is not added twice and OnSelected alone is raised.
    if (selected != item) {
        ResetSelectedItem(false);
        selected = item;
        if (item) item->OnInitialized.AddListener(this, &ShopController::SelectItem);
    }
    OnSelected.Invoke(item);
}

void ShopController::ResetSelectedItem(bool invokeEvent) {
    if (ShopItem* item = selected.Get()) {
        item->SetSelected(false);
        item->OnInitialized.RemoveListener(this, &ShopController::SelectItem);
    }
    // Cleared before the event, so a listener that asks for Selected() gets null.
    selected.Reset();
    if (invokeEvent) OnResetSelected.Invoke();
}

void ShopController::Buy(ShopItem* item) {
    Economy::Products::Product* product = item ? item->product.Get() : nullptr;
    if (!product || !product->CanBeBought()) return;
    // Only a purchase that went through is a success: a bound or the purse may refuse it.
    if (product->Buy(0) == Economy::Products::PurchaseResult::Done) OnSuccessfullyBought.Invoke();
}

void ShopController::Sell(ShopItem* item) {
    Economy::Products::Product* product = item ? item->product.Get() : nullptr;
    if (!product) return;
    if (!product->CanBeSoldFromRest()) {
        ShowLockedNotification();
        return;
    }
    if (product->Sell(0)) OnSuccessfullySold.Invoke();
}

// Columns are a quarter of the width, counted from the left edge with x measured from the centre,
// and alternate left and right; rows are half the height and alternate up and down. For a 400 by
// 600 list, x = -100 gives (200 - 100) / 100 = 1, right, and y = -300 gives -1, down. Since -1 % 2
// is -1, oddness is tested against 0.
engine::Animator* ShopController::NoticeFor(float x, float y) const {
    const engine::RectTransform* list = content.Get();
    const engine::Rect area = list ? list->rect() : engine::Rect{};
    // A list of no width or height puts every entry in the first column or row.
    const float quarter = area.width * 0.25f;
    const float half = area.height * 0.5f;
    const int column = quarter > 0.0f ? engine::Mathf::SaturatingToInt((area.width * 0.5f + x) / quarter) : 0;
    const int row = half > 0.0f ? engine::Mathf::SaturatingToInt(y / half) : 0;
    const bool down = row % 2 != 0;
    if (column % 2 == 0) return (down ? notificationLD : notificationLU).Get();
    return (down ? notificationRD : notificationRU).Get();
}

void ShopController::ShowLockedNotification() {
    ShopItem* item = selected.Get();
    if (!item) return;
    const engine::Vector3 at = item->transform().localPosition();
    engine::Animator* notice = NoticeFor(at.x, at.y);
    if (!notice) return;
    notice->transform().SetLocalPosition(at);
    notice->Play(kShowState);
}

void ShopController::showInter() {
    if (auto* ads = HalvexSDK::Ads::HXAdClient::Instance()) ads->ShowInterstitial();
}

void ShopController::OnDestroy() {
    // The entry may outlive this controller, and its event must not keep calling it.
    if (ShopItem* item = selected.Get())
        item->OnInitialized.RemoveListener(this, &ShopController::SelectItem);
}

}  // namespace UI::Shop
