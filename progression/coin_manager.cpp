#include "progression/coin_manager.h"

#include "engine/core/math.h"
#include "engine/store/preference_store.h"
#include "foundation/advanced_parameter.h"

namespace Economy::Coins {

void CoinManager::Transact(int delta) {
    coins = engine::Mathf::SaturatingAdd(engine::PlayerPrefs::GetInt(coinTag, 0), delta);
    engine::PlayerPrefs::SetInt(coinTag, coins);
    OnCoinUpdated.Invoke(coins, delta);
}

int CoinManager::Earn(int base) {
    const int earned = ValueMultiplier::Earned(base, multipliers);
    Transact(earned);
    return earned;
}

}  // namespace Economy::Coins
