/*
 * Hands the currency's small icon, full name and amount to the base prize, and pays out only while
 * the currency still exists.
 */
#include "progression/coin_prize.h"

#include <string>

namespace Economy::Coins {

CoinPrize::CoinPrize(CoinManager& coinManager, int value)
    : Prize(coinManager.coinSmallIcon, coinManager.coinFullName, std::to_string(value)),
      value(value),
      coinManager(&coinManager) {}

void CoinPrize::Claim() {
    Prize::Claim();
    if (CoinManager* currency = coinManager.Get()) currency->Transact(value);
}

}  // namespace Economy::Coins
