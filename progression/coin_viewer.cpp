/*
 * Keeps a shown amount in step with the updates of one currency. Start and SetManager both go
 * through Follow, which records the currency actually subscribed to in followed, apart from the
 * public manager field, so Unfollow reaches the right one even after manager is reassigned.
 * Updates come back through SetValue, which stores the amount, colours a price and writes the
 * texts.
 */
#include "progression/coin_viewer.h"

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"

namespace Economy::Coins {

void CoinViewer::Start() {
    CoinManager* currency = manager.Get();
    if (!currency) return;
    ShowIcon();
    if (viewType == CoinViewType::Purse) SetValue(currency->Coins());
    Follow(currency);
}

void CoinViewer::OnDestroy() {
    Unfollow();
}

void CoinViewer::SetManager(CoinManager* value) {
    Unfollow();
    manager = value;
    ShowIcon();
    Follow(value);
}

void CoinViewer::Follow(CoinManager* currency) {
    // A currency already followed is left alone, so SetManager called before Start still ends with
    // one listener, not two.
    if (!currency || followed == currency) return;
    Unfollow();
    currency->OnCoinUpdated.AddListener(this, &CoinViewer::OnCoinUpdated);
    followed = currency;
}

void CoinViewer::Unfollow() {
    if (CoinManager* currency = followed.Get())
        currency->OnCoinUpdated.RemoveListener(this, &CoinViewer::OnCoinUpdated);
    followed.Reset();
}

void CoinViewer::ShowIcon() {
    const CoinManager* currency = manager.Get();
    if (!currency) return;
    for (const engine::Ref<engine::Image>& icon : icons) {
        if (engine::Image* image = icon.Get()) image->SetSprite(currency->coinIcon);
    }
}

void CoinViewer::SetValue(int amount) {
    value = amount;
    if (viewType == CoinViewType::Price) {
        const CoinManager* currency = manager.Get();
        // A balance equal to the price is enough: 50 coins against 50 paint normalColor, 49 paint
        // notEnoughColor. Without a currency a price counts as not affordable.
        const bool enough = currency && currency->Coins() >= amount;
        Paint(enough ? normalColor : notEnoughColor);
        (enough ? OnEnoughPrice : OnNotEnoughPrice).Invoke();
    }
    for (const FormattedTextField& field : textFields) field.SetValue(amount);
    for (const engine::Ref<engine::LocalizedText>& field : localizedTextFields) {
        if (engine::LocalizedText* text = field.Get()) text->SetArgument(0, std::to_string(amount));
    }
}

void CoinViewer::Paint(engine::Color color) {
    for (const FormattedTextField& field : textFields) {
        if (engine::Text* text = field.text.Get()) text->SetColor(color);
    }
    for (const engine::Ref<engine::LocalizedText>& field : localizedTextFields) {
        if (engine::LocalizedText* text = field.Get()) text->SetColor(color);
    }
}

Economy::Coins::Price CoinViewer::Price() const {
    Economy::Coins::Price price;
    price.price = value;
    price.coinManager = manager;
    return price;
}

void CoinViewer::SetPrice(const Economy::Coins::Price& price) {
    // The currency is switched first because SetValue compares the price with the balance of the
    // current manager.
    SetManager(price.coinManager.Get());
    SetValue(price.PriceValue());
}

void CoinViewer::OnCoinUpdated(int coins, int /*difference*/) {
    // Other types pass their own amount again, so a price is recoloured when the balance moves.
    SetValue(viewType == CoinViewType::Purse ? coins : value);
}

}  // namespace Economy::Coins
