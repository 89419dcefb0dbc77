/*
 * Pays XP and plasma after a match through routines that wait their turn, then signals the end.
 * Each routine takes its waiting time from TakeSlot, which moves currentTimeSpacing forward, so
 * the starting order in Reward sets the order of the drops. The amounts are remembered as they are
 * paid, and RewardAgain pays them once more without waiting.
 */
#include "progression/rewarding.h"

#include <cmath>
#include <limits>

#include "engine/core/format.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "foundation/progress_bar.h"
#include "progression/coin_manager.h"
#include "progression/level_manager.h"
#include "world/status_bar.h"

namespace Zorv::Player::Progress::Results {

void Rewarding::Reward(int xpAmount, int plasmaAmount) {
    LiftXPBar();
    StartCoroutine(DropXP(xpAmount, true, 1));
    StartCoroutine(DropPlasma(plasmaAmount, true, 1));
    StartCoroutine(DropFinished());
}

void Rewarding::RewardAgain() {
    // The factor of 2 changes only the label: after 50 and another 50 earned, it shows +100 while
    // this call pays 50.
    StartCoroutine(DropXP(xp, false, 2));
    StartCoroutine(DropPlasma(plasma, false, 2));
}

int Rewarding::ToAmount(float value, std::string_view what) {
    // This check comes first because NaN fails both range comparisons below and would reach the
    // cast, which is undefined for it.
    if (!std::isfinite(value)) {
        engine::Log::WarningFormat("Rewarding: the {0} figure is not a finite number; nothing is paid", what);
        return 0;
    }
    // 2^31 is the first float past the int range; every float below it converts exactly.
    constexpr float pastTop = 2147483648.0f;
    if (value >= pastTop) return std::numeric_limits<int>::max();
    if (value <= -pastTop) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

float Rewarding::TakeSlot() {
    // With a delay of 0.5 and a spacing of 1, the first three slots are 1.5, 2.5 and 3.5 seconds.
    currentTimeSpacing += timeSpacing;
    return delay + currentTimeSpacing;
}

std::string Rewarding::Label(int earned, int displayFactor) const {
    // Widened before multiplying, since doubling 1500000000 would overflow an int.
    return engine::Format(labelFormat, static_cast<int64_t>(earned) * displayFactor);
}

void Rewarding::LiftXPBar() {
    Zorv::UI::StatusBar* bar = statusBar.Get();
    ProgressBar* xpBar = bar ? bar->XPBar.Get() : nullptr;
    if (!xpBar) return;
    engine::Canvas* layer = xpBar->GetComponent<engine::Canvas>();
    // Adds a canvas only when the bar has none, so later payouts reuse the first one.
    if (!layer) layer = &xpBar->gameObject().AddComponent<engine::Canvas>();
    layer->SetOverrideSorting(true);
    layer->SetSortingOrder(kXPBarSortingOrder);
}

engine::Routine Rewarding::DropXP(int amount, bool wait, int displayFactor) {
    if (amount <= 0) co_return;
    if (wait) co_await engine::WaitForSeconds(TakeSlot());
    // Remembered after the wait but before the manager is looked up, so it is kept even when there
    // is no LevelManager to pay into.
    xp = amount;
    LevelManager* levels = levelManager.Get();
    if (!levels) co_return;
    OnDropXP.Invoke(Label(levels->EarnXP(amount), displayFactor));
}

engine::Routine Rewarding::DropPlasma(int amount, bool wait, int displayFactor) {
    if (amount <= 0) co_return;
    if (wait) co_await engine::WaitForSeconds(TakeSlot());
    plasma = amount;
    Economy::Coins::CoinManager* coins = plasmaManager.Get();
    if (!coins) co_return;
    OnDropPlasma.Invoke(Label(coins->Earn(amount), displayFactor));
}

engine::Routine Rewarding::DropFinished() {
    co_await engine::WaitForSeconds(TakeSlot());
    OnDropFinished.Invoke();
}

}  // namespace Zorv::Player::Progress::Results
