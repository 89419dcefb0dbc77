#include "progression/price.h"

#include "engine/core/math.h"

namespace Economy::Coins {

int Price::PriceValue() const {
    const CoinManager* currency = coinManager.Get();
    if (!usePriceMultiplier || !currency) return price;
    return engine::Mathf::SaturatingToInt(currency->priceMultiplier * static_cast<float>(price));
}

}  // namespace Economy::Coins
