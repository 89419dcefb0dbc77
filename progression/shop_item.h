#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class LocalizedText;
class Text;
}  // namespace engine
namespace Economy::Coins {
class CoinViewer;
}
namespace Economy::Products {
class Product;
}

namespace UI::Shop {

class ShopItem;

class ShopItemSignal : public engine::Event<ShopItem*> {};

// One product's entry in the shop: its name, current price and owned count, shown afresh
// whenever the product changes. Entries of other kinds (boosters) derive from it.
class ShopItem : public engine::Component {
public:
    // The text the count shows once the bound is reached.
    static constexpr const char* kMaxText = "MAX";

    engine::Ref<Economy::Coins::CoinViewer> price;
    engine::Ref<engine::Text> count;
    engine::Ref<Economy::Products::Product> product;
    engine::Ref<engine::LocalizedText> nameText;

    ShopItemSignal OnInitialized;
    ShopItemSignal OnSelected;
    ShopItemSignal OnUnSelected;
    engine::Event<> OnDisabled;

    bool Selected() const { return selected; }
    // Announces a change of selection; setting what it already is does nothing.
    void SetSelected(bool value);

    void Start() override;
    // Shows the product and follows its changes (and no longer the old product's).
    virtual void InitProduct(Economy::Products::Product* p);

    void OnDisable() override { OnDisabled.Invoke(); }
    void OnDestroy() override;

private:
    void Unfollow();

    bool selected = false;
    engine::Ref<Economy::Products::Product> followed;
};

}  // namespace UI::Shop
