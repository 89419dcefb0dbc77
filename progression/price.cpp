/*
 * Works out what an amount costs and sells for in its currency, and whether the balance covers it.
 * Without a currency the plain amount stands.
 */
#include "progression/price.h"

#include <cmath>

#include "engine/core/math.h"

namespace Economy::Coins {

int Price::PriceValue() const {
    const CoinManager* currency = coinManager.Get();
    if (!usePriceMultiplier || !currency) return price;
    return engine::Mathf::SaturatingToInt(currency->priceMultiplier * static_cast<float>(price));
}

bool Price::EnoughMoney() const {
    const CoinManager* currency = coinManager.Get();
    return currency && currency->Coins() >= PriceValue();
}

int Price::SellPrice() const {
    // nearbyint rounds halves to even under the default rounding mode.
    const float share = sellPercent * static_cast<float>(PriceValue());
    // A share of 0.5 on a price of 5 gives 2.5 and pays 2; on 7 it gives 3.5 and pays 4.
    return engine::Mathf::SaturatingToInt(std::nearbyint(share));
}

}  // namespace Economy::Coins
