/*
 * Changes a currency's amount, stores it and then announces it, so listeners find the new amount
 * already stored. Loading restores the amount and adds the start amount before it reports the
 * currency as initialized.
 */
#include "progression/coin_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/store/preference_store.h"
#include "foundation/advanced_parameter.h"

namespace Economy::Coins {

void CoinManager::Transact(int delta) {
    // Starts from the stored amount, whereas UpdateCoins starts from memory and overwrites the
    // store. With 50 stored, 30 in memory and a delta of 10, this gives 60 and UpdateCoins gives
    // 40.
    coins = engine::Mathf::SaturatingAdd(engine::PlayerPrefs::GetInt(coinTag, 0), delta);
    engine::PlayerPrefs::SetInt(coinTag, coins);
    OnCoinUpdated.Invoke(coins, delta);
}

int CoinManager::Earn(int base) {
    const int earned = ValueMultiplier::Earned(base, multipliers);
    Transact(earned);
    return earned;
}

void CoinManager::RestoreCoins() {
    if (!engine::PlayerPrefs::HasKey(coinTag)) engine::PlayerPrefs::SetInt(coinTag, 0);
    coins = engine::PlayerPrefs::GetInt(coinTag, 0);
    OnCoinUpdated.Invoke(coins, 0);
}

void CoinManager::UpdateCoins(int delta) {
    coins = engine::Mathf::SaturatingAdd(coins, delta);
    engine::PlayerPrefs::SetInt(coinTag, coins);
    OnCoinUpdated.Invoke(coins, delta);
}

void CoinManager::UpdateCoins() {
    UpdateCoins(0);
}

void CoinManager::AddEarningmultiplier(std::shared_ptr<const ValueMultiplier> multiplier) {
    ValueMultiplier::AddTo(multipliers, std::move(multiplier));
}

void CoinManager::RemoveEarningmultiplier(const std::shared_ptr<const ValueMultiplier>& multiplier) {
    ValueMultiplier::RemoveFrom(multipliers, multiplier);
}

void CoinManager::OnEnable() {
    multipliers.clear();
    RestoreCoins();
    Transact(startTransact);
    engine::Log::Info(coinName + " is initialized : " + std::to_string(coins));
    // Set before the event, so its listeners already see Initialized as true.
    initialized = true;
    OnInitialized.Invoke();
}

}  // namespace Economy::Coins
