#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class GameObject;
class LocalizedText;
class ScrollView;
class Transform;
}  // namespace engine
namespace Economy::Coins {
class CoinViewer;
}
namespace Economy::Products {
class Product;
}

namespace UI::Shop {

class ShopItem;

// The selected product's page: its name and description, its description content, what it
// costs and what it sells for, and the buy and sell buttons. It shows on the side away from
// the entry: on the right for an entry left of the middle.
class PurchaseDialog : public engine::Component {
public:
    // How long the description content outlives a Hide(), while the page closes.
    static constexpr float kContentLinger = 1.0f;

    engine::Ref<engine::LocalizedText> title;
    engine::Ref<engine::LocalizedText> description;
    engine::Ref<engine::Transform> descriptionContentParent;
    engine::Ref<engine::ScrollView> descriptionContentScroller;
    engine::Ref<Economy::Coins::CoinViewer> buyPrice;
    engine::Ref<Economy::Coins::CoinViewer> sellPrice;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Button> sellButton;

    engine::Event<> OnShowRight;
    engine::Event<> OnHideRight;
    engine::Event<> OnShowLeft;
    engine::Event<> OnHideLeft;

    ShopItem* Current() const { return current.Get(); }
    Economy::Products::Product* CurrentProduct() const { return currentProduct.Get(); }
    engine::GameObject* CurrentContent() const { return currentContent.Get(); }
    bool RightDirection() const { return rightDirection; }

    // Shows the entry's product, or hides the page without an entry.
    void Show(ShopItem* item);
    // Shows the product afresh: a new product brings its texts and content, every call its
    // prices and which buttons work.
    void ShowProduct(Economy::Products::Product* p);
    void Hide();

private:
    void DropContent(float delay);

    engine::Ref<engine::GameObject> currentContent;
    engine::Ref<ShopItem> current;
    engine::Ref<Economy::Products::Product> currentProduct;
    bool rightDirection = false;
};

}  // namespace UI::Shop
