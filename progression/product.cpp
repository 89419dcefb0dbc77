/*
 * Keeps a product's owned count, derives its buying and selling prices from that count, and moves
 * money and copies together. Buy() screens the request, ProcessPurchase() takes the payment and
 * raises the count, and SetCount() stores and announces the result; Sell() runs the other way.
 * Since prices follow the count, a price has to be read before the count changes.
 */
#include "progression/product.h"

#include <cmath>
#include <limits>

#include "engine/analytics/analytics.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/store/preference_store.h"
#include "progression/coin_manager.h"
#include "progression/level_manager.h"

namespace Economy::Products {

namespace {
constexpr const char* kStoreContext = "store";

// The share of a price the count has grown it to; free grants raise the count unpaid, so the
// product may leave the int range: it is held at its top.
int Grown(float multiplier, int copies, int base, float share = 1.0f) {
    // With a multiplier of 1.5, 2 copies and a base of 100 this is 2.25 * 100 = 225; a share of
    // 0.5 makes it 112.5, cut to 112.
    const double grown = static_cast<double>(std::pow(multiplier, static_cast<float>(copies)) *
                                             static_cast<float>(base) * share);
    return engine::Mathf::SaturatingToInt(grown);
}

bool Holds(const Coins::Price& price) {
    const Coins::CoinManager* currency = price.coinManager.Get();
    // The test against 0 matters only for a negative price: without it a balance of -5 would cover
    // a price of -10.
    return currency && currency->Coins() >= 0 && currency->Coins() >= price.PriceValue();
}
}  // namespace

int Product::MaxCount() const {
    // Without a bound the top of the int range stands in, so callers can compare the count with it
    // in either case.
    return hasMaxBound ? maxCount : std::numeric_limits<int>::max();
}

void Product::SetCount(int value) {
    // Member and store are updated before the events, so a listener that reads Count() sees the
    // new value. The value is not held to any bound here.
    count = value;
    engine::PlayerPrefs::SetInt(tag, count);
    OnCountChanged.Invoke(count);
    OnProductChanged.Invoke(this);
}

void Product::SetUsedCount(int value) {
    // With a maxCount of 3, a value of 5 becomes 3, and a count of 1 is then raised to 3.
    // SetCount() raises OnProductChanged itself, so only the other branch has to.
    usedCount = hasMaxBound ? std::min(value, maxCount) : value;
    if (count < usedCount) {
        SetCount(usedCount);
    } else {
        OnProductChanged.Invoke(this);
    }
}

std::vector<Coins::Price> Product::Prices() const {
    std::vector<Coins::Price> current;
    current.reserve(prices.prices.size());
    for (const Coins::Price& base : prices.prices) {
        Coins::Price price = base;
        // base.PriceValue() below already includes the currency's multiplier; leaving the flag set
        // would apply it a second time when the result's own PriceValue() is called.
        price.usePriceMultiplier = false;
        price.price = Grown(priceMultiplier, count, base.PriceValue());
        current.push_back(price);
    }
    return current;
}

bool Product::IsEnoughMoney() const {
    for (const Coins::Price& price : Prices()) {
        if (Holds(price)) return true;
    }
    return false;
}

bool Product::HasPrice(int priceID) const {
    return priceID >= 0 && static_cast<size_t>(priceID) < prices.prices.size();
}

bool Product::IsEnoughMoneyFor(int id) const {
    return HasPrice(id) && Holds(Prices()[static_cast<size_t>(id)]);
}

int Product::GetSellPrice(int priceID) const {
    if (!HasPrice(priceID)) return 0;
    const Coins::Price& base = prices.prices[static_cast<size_t>(priceID)];
    // Uses the count before the last copy was bought. With a multiplier of 2, a base of 100, 3
    // copies and a sellPercent of 0.5, the last copy cost 400 and sells for 200. Fractions are cut
    // here, whereas Price::SellPrice() rounds.
    return Grown(priceMultiplier, std::max(count - 1, 0), base.PriceValue(), base.sellPercent);
}

// Expects kFree or an index checked by the caller. The ownership and bound checks apply to free
// grants too; only the payment is skipped for them.
PurchaseResult Product::ProcessPurchase(int priceID) {
    const bool owned = consumingType == Products::ConsumingType::NonConsumable && count > 0;
    if (owned || (consumingType == Products::ConsumingType::Consumable && count >= MaxCount()))
        return PurchaseResult::TooMuch;
    if (priceID != kFree) {
        const Coins::Price price = Prices()[static_cast<size_t>(priceID)];
        if (!Holds(price)) return PurchaseResult::NotEnoughMoney;
        // Holds() has established that the currency resolves, so it is used without another check.
        // The payment comes before SetCount(), which would raise the price.
        price.coinManager->Transact(-price.PriceValue());
    }
    SetCount(count + 1);
    return PurchaseResult::Done;
}

std::optional<PurchaseResult> Product::Buy(int priceID) {
    if (priceID != kFree && !HasPrice(priceID)) {
        engine::Log::ErrorFormat("{0} has no price {1}: nothing bought", name, priceID);
        return std::nullopt;
    }
    // IsEnoughMoney() passes if any currency can pay. If the chosen one cannot, ProcessPurchase()
    // still answers NotEnoughMoney, and that result is announced, unlike a return from here.
    if (priceID != kFree && (!IsEnoughMoney() || count >= MaxCount())) return std::nullopt;
    const Coins::Price paid = priceID == kFree ? Coins::Price{} : Prices()[static_cast<size_t>(priceID)];
    const PurchaseResult result = ProcessPurchase(priceID);
    OnPurchaseProcessed.Invoke(result);
    // After a completed purchase SetCount() has already raised this event, so listeners get it
    // twice; after a refusal they get it once.
    OnProductChanged.Invoke(this);
    if (result == PurchaseResult::Done && priceID != kFree) {
        OnSuccessfullyPurchased.Invoke();
        SendItemEvent(paid, true);
    }
    return result;
}

void Product::BuyQuantityWithoutPrice(int quantity) {
    for (int i = 0; i < quantity; ++i) Buy(kFree);
}

bool Product::Sell(int priceID) {
    if (!HasPrice(priceID)) {
        engine::Log::ErrorFormat("{0} has no price {1}: nothing sold", name, priceID);
        return false;
    }
    const bool sold = count > 0;
    if (sold) {
        const Coins::Price& price = prices.prices[static_cast<size_t>(priceID)];
        // The sell price has to be read before SetCount() lowers the count it depends on.
        if (Coins::CoinManager* currency = price.coinManager.Get()) currency->Transact(GetSellPrice(priceID));
        SetCount(count - 1);
        SendItemEvent(price, false);
    }
    OnProductChanged.Invoke(this);
    return sold;
}

void Product::SendItemEvent(const Coins::Price& paid, bool acquired) const {
    const Coins::CoinManager* currency = paid.coinManager.Get();
    engine::AnalyticsItem item;
    // A currency that does not resolve is reported as Soft, like one that is not Premium.
    item.currency = currency && currency->coinType == Coins::CoinType::Premium
                        ? engine::AnalyticsItem::Currency::Premium
                        : engine::AnalyticsItem::Currency::Soft;
    item.context = kStoreContext;
    item.amount = 1.0f;
    item.itemId = name;
    item.itemType = type;
    if (const auto* levels = Zorv::Player::Progress::LevelManager::current.Get())
        item.level = std::to_string(levels->LevelID());
    if (acquired) {
        engine::Analytics::ItemAcquired(std::move(item));
    } else {
        engine::Analytics::ItemSpent(std::move(item));
    }
}

void Product::OnEnable() {
    // Assigned directly instead of through SetCount(), so loading does not write the value back to
    // the store.
    count = engine::PlayerPrefs::GetInt(tag, minCount);
    OnProductChanged.Invoke(this);
    OnCountChanged.Invoke(count);
    engine::Log::Info(name + " initialized");
}

void Product::OnDisable() {
    usedCount = 0;
}

}  // namespace Economy::Products
