#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/play_data.h"

namespace content {

// One price of a product: the currency ("plasma" or "genes"), the amount of the first copy and
// the share of the last copy's price that a sale pays back.
struct ProductPriceSpec {
    std::string currency;
    int amount = 0;
    float sellShare = 0.5f;
};

// One product of assets/products.json: a microbe item the shop sells.
struct ProductSpec {
    std::string item;  // the item of assets/items.json it is
    std::string tag;   // where its count is stored
    std::string type;  // sent with analytics
    std::string name;  // phrase names
    std::string info;
    std::vector<ProductPriceSpec> prices;  // the shop pays with the first
    float growth = 1.0f;                   // the price's factor per copy owned
    int maxCount = 0;                      // 0: no bound
    int startCount = 0;                    // what a new player owns
    bool consumable = true;
    engine::Color color = engine::Color::white();  // of the item's picture in the shop
};

// Reads assets/products.json, or the same from a file's text; each problem is one line of
// errors, naming its place in the file.
std::vector<ProductSpec> LoadProducts(std::vector<std::string>& errors);
std::vector<ProductSpec> ReadProducts(std::string_view text, std::vector<std::string>& errors);
// What the products refer to and cannot find, and the items no product sells; a new player
// owning fewer copies of an item than a default skin wears (worn: places by item name, as
// WornCounts gives them); tags used twice.
std::vector<std::string> CheckReferences(const std::vector<ProductSpec>& products,
                                         const std::vector<ItemSpec>& items,
                                         const std::vector<std::pair<std::string, int>>& worn);

}  // namespace content
