#pragma once

#include "engine/core/object.h"
#include "progression/coin_manager.h"
#include "progression/prize.h"

namespace Economy::Coins {

// An amount of one currency, shown with the currency's small icon and full name; claiming
// it adds the amount as it is, without the earning multipliers.
class CoinPrize : public Prize {
public:
    CoinPrize(CoinManager& coinManager, int value);

    int value = 0;
    engine::Ref<CoinManager> coinManager;

    void Claim() override;
};

}  // namespace Economy::Coins
