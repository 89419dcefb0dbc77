/*
 * Registers a booster's shared multiplier object with the coin manager or the level manager while
 * the booster runs, and takes it out again afterwards. Enabling passes the manager's loaded state
 * and its event to InitWhenLoaded(), and disabling ends that wait. A manager that no longer
 * resolves turns applying and removing into no-ops.
 */
#include "progression/multiplier_booster.h"

#include "progression/coin_manager.h"
#include "progression/level_manager.h"

namespace Zorv::Player::Progress::Boosters {

void CoinBooster::OnEnable() {
    if (Economy::Coins::CoinManager* currency = coinManager.Get())
        InitWhenLoaded(currency->Initialized(), currency->OnInitialized);
}

void CoinBooster::OnDisable() {
    Economy::Coins::CoinManager* currency = coinManager.Get();
    StopWaitingForLoad(currency ? &currency->OnInitialized : nullptr);
}

void CoinBooster::Apply() {
    if (Economy::Coins::CoinManager* currency = coinManager.Get()) currency->AddEarningmultiplier(mutliplier);
}

void CoinBooster::UnApply() {
    // Passes the pointer that Apply() added, so mutliplier must not be replaced while the booster
    // runs.
    if (Economy::Coins::CoinManager* currency = coinManager.Get())
        currency->RemoveEarningmultiplier(mutliplier);
}

void XPBooster::OnEnable() {
    if (LevelManager* manager = levelManager.Get())
        InitWhenLoaded(manager->Initialized(), manager->OnInitialized);
}

void XPBooster::OnDisable() {
    LevelManager* manager = levelManager.Get();
    StopWaitingForLoad(manager ? &manager->OnInitialized : nullptr);
}

void XPBooster::Apply() {
    if (LevelManager* manager = levelManager.Get()) manager->AddXpMultiplier(mutliplier);
}

void XPBooster::UnApply() {
    if (LevelManager* manager = levelManager.Get()) manager->RemoveXpMultiplier(mutliplier);
}

}  // namespace Zorv::Player::Progress::Boosters
