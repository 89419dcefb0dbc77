/*
 * Shows one product's price, name and owned count, and keeps them current by listening to the
 * product's change event, which runs InitProduct again. The followed reference remembers where the
 * listener sits, so a switch of product or the entry's destruction removes it from the right one.
 */
#include "progression/shop_item.h"

#include <string>

#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "progression/coin_viewer.h"
#include "progression/product.h"

namespace UI::Shop {

void ShopItem::Start() {
    InitProduct(product.Get());
}

void ShopItem::InitProduct(Economy::Products::Product* p) {
    // A change event brings the same product back, and this test keeps it from adding a second
    // listener.
    if (followed != p) {
        Unfollow();
        if (p) p->OnProductChanged.AddListener(this, &ShopItem::InitProduct);
        followed = p;
    }
    product = p;
    // Without a product the labels keep their last contents and OnInitialized is not raised.
    if (!p) return;
    const std::vector<Economy::Coins::Price> prices = p->Prices();
    if (Economy::Coins::CoinViewer* viewer = price.Get(); viewer && !prices.empty())
        viewer->SetPrice(prices[0]);
    if (engine::LocalizedText* title = nameText.Get()) title->SetPhraseName(p->Name());
    if (engine::Text* owned = count.Get())
        owned->SetText(p->Count() >= p->MaxCount() ? kMaxText : std::to_string(p->Count()));
    OnInitialized.Invoke(this);
}

void ShopItem::SetSelected(bool value) {
    if (selected == value) return;
    selected = value;
    (value ? OnSelected : OnUnSelected).Invoke(this);
}

void ShopItem::Unfollow() {
    if (Economy::Products::Product* old = followed.Get())
        old->OnProductChanged.RemoveListener(this, &ShopItem::InitProduct);
    followed.Reset();
}

void ShopItem::OnDestroy() {
    Unfollow();
}

}  // namespace UI::Shop
