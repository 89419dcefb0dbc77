#pragma once

#include <string>
#include <vector>

#include "content/play_scene.h"

namespace engine {
class GameObject;
}
namespace UI::Shop {
class ShopController;
}
class BackKey;

namespace content {

// Where a product of an item is registered.
std::string ProductPath(const std::string& item);

// Registers one ItemProduct per product of assets/products.json and the shop screen's
// template. Returns the problems found in the data.
std::vector<std::string> RegisterShop(const PlayContent& content);

// The shop screen, built hidden: its root (what a tab shows), its controller and its back key.
struct ShopScreen {
    engine::GameObject* root = nullptr;
    UI::Shop::ShopController* controller = nullptr;
    BackKey* backKey = nullptr;
};

// Builds the shop from the registered template: a list of every product over its purses,
// the purchase page, the exchange and the locked notices. The products' used counts become
// what the player's skin wears.
ShopScreen BuildShop();

}  // namespace content
