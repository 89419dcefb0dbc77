#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/template.h"
#include "foundation/object_info.h"
#include "foundation/signals.h"
#include "progression/price.h"

namespace Economy::Products {

enum class PurchaseResult { Done = 0, NotEnoughMoney = 1, TooMuch = 2 };
enum class ConsumingType { Consumable = 0, NonConsumable = 1 };

class Product;

class PurchaseSignal : public engine::Event<PurchaseResult> {};
class ProductSignal : public engine::Event<Product*> {};

// An in-game product the player owns in some count, bought and sold for a currency in the
// shop at a price that rises with every copy owned. The count is kept in the stored
// preferences under tag; the used count (copies worn by saved skins) lives in memory only.
// Its name and info are phrase names.
class Product : public ObjectInfo {
public:
    // The price index of a free grant.
    static constexpr int kFree = -1;

    // Editor data.
    std::string tag;
    std::string type;              // sent with analytics
    float priceMultiplier = 1.0f;  // price growth per owned copy
    Coins::PriceLayer prices;      // one base price per currency; the shop pays with the first
    bool hasMaxBound = false;
    int maxCount = 0;
    int minCount = 0;  // what a new player owns
    Products::ConsumingType consumingType = Products::ConsumingType::Consumable;
    engine::Template descriptionContent;  // shown in the purchase dialog; may be empty

    PurchaseSignal OnPurchaseProcessed;
    ProductSignal OnProductChanged;
    IntSignal OnCountChanged;
    engine::Event<> OnSuccessfullyPurchased;

    const std::string& Tag() const { return tag; }
    const std::string& Name() const { return name; }
    const std::string& Info() const { return info; }
    const std::string& Type() const { return type; }
    Products::ConsumingType ConsumingType() const { return consumingType; }
    const engine::Template& DescriptionContent() const { return descriptionContent; }
    bool HasMaxBound() const { return hasMaxBound; }
    float PriceMultiplier() const { return priceMultiplier; }
    int MaxCount() const;
    int RestCount() const { return count - usedCount; }
    int Count() const { return count; }
    // Stores the count under tag and announces it.
    void SetCount(int value);
    int UsedCount() const { return usedCount; }
    // The skin storage's largest use over the saved skins: held to a bounded maxCount, and the
    // count raised to it, since the player owns at least what is worn.
    void SetUsedCount(int value);
    bool CanBeSold() const { return count > 0; }
    bool CanBeSoldFromRest() const { return RestCount() > 0; }
    // Some currency holds one of the current prices.
    bool IsEnoughMoney() const;
    bool CanBeBought() const { return IsEnoughMoney() && count < MaxCount(); }
    // The current prices: each base price times priceMultiplier to the power of the count,
    // cut toward zero and held at the top of the int range.
    std::vector<Coins::Price> Prices() const;

    // Buys one copy with the price of that index, or for free with kFree. Returns what the
    // purchase came to, or nothing when it was not tried (a real price that no currency can
    // pay, the bound reached, or an index the product has no price for).
    std::optional<PurchaseResult> Buy(int priceID);
    // Grants copies for free, one free purchase each.
    void BuyQuantityWithoutPrice(int quantity);
    // Sells one copy back for the share of what the last copy cost; true when one was sold.
    bool Sell(int priceID);
    bool IsEnoughMoneyFor(int id) const;
    // 0 for an index the product has no price for.
    int GetSellPrice(int priceID) const;

    // The load: the stored count (minCount for a new player), announced and logged.
    void OnEnable() override;
    // The used count is not stored: it returns to 0 and the skin storage sets it again.
    void OnDisable() override;

private:
    PurchaseResult ProcessPurchase(int priceID);
    bool HasPrice(int priceID) const;
    void SendItemEvent(const Coins::Price& paid, bool acquired) const;

    int count = 0;
    int usedCount = 0;
};

// A microbe item as a product.
class ItemProduct : public Product {};

}  // namespace Economy::Products
