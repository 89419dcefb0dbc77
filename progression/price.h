#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "progression/coin_manager.h"

namespace Economy::Coins {

// An amount in one currency.
struct Price {
    int price = 0;
    bool usePriceMultiplier = false;
    engine::Ref<CoinManager> coinManager;
    float sellPercent = 0.0f;  // the share of the price paid back on a sale

    // The amount, or with usePriceMultiplier the currency's price multiplier times it,
    // truncated toward zero.
    int PriceValue() const;
    void SetPriceValue(int value) { price = value; }
    // The currency holds at least the price; without a currency it is never enough.
    bool EnoughMoney() const;
    // The share paid back, rounded to the nearest whole amount, halves to the even one.
    int SellPrice() const;
};

// The currencies one product can be paid in.
struct PriceLayer {
    std::vector<Price> prices;

    const std::vector<Price>& Prices() const { return prices; }
};

class PriceSignal : public engine::Event<Price> {};

}  // namespace Economy::Coins
