/*
 * Fills the page for a selected shop entry and opens or closes it through events for the left or
 * right side. Show() records the entry and side, and ShowProduct() does the filling; it can also
 * be called alone to refresh prices and buttons. Hide() deselects the entry and clears the
 * references, so the next Show() builds the page anew.
 */
#include "progression/purchase_dialog.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "progression/coin_viewer.h"
#include "progression/product.h"
#include "progression/shop_item.h"

namespace UI::Shop {

void PurchaseDialog::Show(ShopItem* item) {
    if (!item) {
        Hide();
        // Hide() returns early if the entry no longer resolves, so the stale reference is cleared
        // here.
        current.Reset();
        return;
    }
    current = item;
    ShowProduct(item->product.Get());
    // An entry at x = -2 opens the page on the right, one at 0 or above on the left. The side is
    // stored so that Hide() closes the same one.
    rightDirection = item->transform().position().x < 0.0f;
    (rightDirection ? OnShowRight : OnShowLeft).Invoke();
}

void PurchaseDialog::DropContent(float delay) {
    if (engine::GameObject* content = currentContent.Get()) engine::Destroy(content, delay);
    // Cleared at once even if the object lingers, so new content can take its place in the
    // meantime.
    currentContent.Reset();
}

void PurchaseDialog::ShowProduct(Economy::Products::Product* p) {
    if (!p) return;
    if (currentProduct != p) {
        DropContent(0.0f);
        currentProduct = p;
        if (engine::LocalizedText* text = title.Get()) text->SetPhraseName(p->Name());
        if (engine::LocalizedText* text = description.Get()) text->SetPhraseName(p->Info());
        if (p->DescriptionContent().valid()) {
            engine::GameObject& made =
                engine::Instantiate(p->DescriptionContent(), descriptionContentParent.Get());
            currentContent = &made;
            if (engine::ScrollView* scroller = descriptionContentScroller.Get())
                scroller->SetContent(&engine::RectTransform::Of(made));
        }
    }
    const std::vector<Economy::Coins::Price> prices = p->Prices();
    // Both viewers use price index 0, so they show the same currency. A product without prices
    // leaves them as they were.
    if (!prices.empty()) {
        if (Economy::Coins::CoinViewer* viewer = buyPrice.Get()) viewer->SetPrice(prices[0]);
        if (Economy::Coins::CoinViewer* viewer = sellPrice.Get()) {
            viewer->SetManager(prices[0].coinManager.Get());
            viewer->SetValue(p->GetSellPrice(0));
        }
    }
    if (engine::Button* button = buyButton.Get())
        button->SetInteractable(p->IsEnoughMoney() && p->Count() < p->MaxCount());
    if (engine::Button* button = sellButton.Get()) button->SetInteractable(p->Count() > 0);
}

void PurchaseDialog::Hide() {
    ShopItem* item = current.Get();
    if (!item) return;
    item->SetSelected(false);
    DropContent(kContentLinger);
    // Without this reset, showing the same product again would skip the rebuild in ShowProduct()
    // and leave the page without its content.
    currentProduct.Reset();
    current.Reset();
    (rightDirection ? OnHideRight : OnHideLeft).Invoke();
}

}  // namespace UI::Shop
