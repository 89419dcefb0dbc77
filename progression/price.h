#pragma once

#include "engine/core/object.h"
#include "progression/coin_manager.h"

namespace Economy::Coins {

// An amount in one currency.
struct Price {
    int price = 0;
    bool usePriceMultiplier = false;
    engine::Ref<CoinManager> coinManager;

    // The amount, or with usePriceMultiplier the currency's price multiplier times it,
    // truncated toward zero.
    int PriceValue() const;
    void SetPriceValue(int value) { price = value; }
};

}  // namespace Economy::Coins
