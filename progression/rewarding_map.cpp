/*
 * Turns one reward entry into a coin prize of its value, or a null pointer when its asset is not a
 * coin currency.
 */
#include "progression/rewarding_map.h"

#include "progression/coin_manager.h"
#include "progression/coin_prize.h"

namespace Economy::Rewards {

std::shared_ptr<Prize> RewardData::GetPrize() const {
    if (rewardType != RewardType::Coins) return nullptr;
    auto* currency = dynamic_cast<Coins::CoinManager*>(obj.Get());
    if (!currency) return nullptr;
    return std::make_shared<Coins::CoinPrize>(*currency, value);
}

}  // namespace Economy::Rewards
