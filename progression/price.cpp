#include "progression/price.h"

#include "foundation/number_field_changer.h"

namespace Economy::Coins {

int Price::PriceValue() const {
    const CoinManager* currency = coinManager.Get();
    if (!usePriceMultiplier || !currency) return price;
    return Extensions::NumberFieldTable::TruncateToInt(currency->priceMultiplier * static_cast<float>(price));
}

}  // namespace Economy::Coins
