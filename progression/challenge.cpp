/*
 * Tracks progress towards a target in the player preferences and pays a reward once. Each change
 * goes through SetProgress, which stores the value, announces it and lets SetDone decide on
 * completion. SetDone raises OnCompleted and, with autoReward, calls Reward. A stored flag bars a
 * second payment, also after a restart.
 */
#include "progression/challenge.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/store/preference_store.h"
#include "progression/coin_manager.h"
#include "progression/level_manager.h"

namespace Zorv::Player::Progress::Challenges {

// Only the change from not done to done announces completion; going back is silent.
void Challenge::SetDone(bool value) {
    if (done == value) return;
    done = value;
    if (!done) return;
    OnCompleted.Invoke(this);
    if (autoReward) Reward();
}

void Challenge::SetProgress(float value) {
    progress = value;
    engine::PlayerPrefs::SetFloat(ProgressKey(), progress);
    OnProgress.Invoke(this);
    SetDone(progress >= target);
}

bool Challenge::Rewarded() const {
    return engine::PlayerPrefs::GetInt(RewardedKey(), 0) == 1;
}

// Clearing deletes the key, so the flag reads as 0 again, and raises no event.
void Challenge::SetRewarded(bool value) {
    if (!value) {
        engine::PlayerPrefs::DeleteKey(RewardedKey());
        return;
    }
    engine::PlayerPrefs::SetInt(RewardedKey(), 1);
    OnRewarded.Invoke(this);
}

Rewards::RewardItem* Challenge::SingleReward() const {
    return rewards.empty() ? nullptr : rewards.front().Get();
}

int Challenge::LevelIndex() const {
    return levelManager ? levelManager->LevelID() : 0;
}

int Challenge::Xp() const {
    return xp + LevelIndex() * levelBonus;
}

// Each price grows by sellPercent of its base per level: 10 at 0.25 gives 12.5 at level 1, rounded
// to 12, and 17.5 at level 3, rounded to 18.
std::vector<Economy::Coins::Price> Challenge::Coins() const {
    const auto level = static_cast<float>(LevelIndex());
    std::vector<Economy::Coins::Price> scaled;
    scaled.reserve(coins.size());
    for (const Economy::Coins::Price& base : coins) {
        const auto p = static_cast<float>(base.PriceValue());
        Economy::Coins::Price price;
        // The default rounding mode takes halves to the even neighbour.
        price.price = static_cast<int>(std::nearbyint(p + base.sellPercent * p * level));
        price.coinManager = base.coinManager;
        scaled.push_back(price);
    }
    return scaled;
}

void Challenge::InitProgress() {
    // With done cleared, a stored progress that meets the target raises OnCompleted again on each
    // load; the check in Reward stops a second payout.
    done = false;
    float stored = engine::PlayerPrefs::GetFloat(ProgressKey(), 0.0f);
    if (!std::isfinite(stored)) {
        engine::Log::WarningFormat("{0}: the stored progress {1} is not a number; it reads as 0.",
                                   ProgressKey(), stored);
        stored = 0.0f;
    }
    SetProgress(stored);
}

void Challenge::IncreaseProgress(float value) {
    // NaN is refused here because std::clamp would let it through into the stored progress.
    if (!active || done || std::isnan(value)) return;
    // Progress 8 of 10 raised by 5 stops at 10, and a negative value cannot take it below 0. The
    // inner max keeps the bounds ordered for a negative target.
    SetProgress(std::clamp(progress + value, 0.0f, std::max(target, 0.0f)));
}

void Challenge::NullifyProgress() {
    // A completed challenge keeps its progress; only an unfinished, active one is set back.
    if (!active || done) return;
    SetProgress(0.0f);
}

void Challenge::Reward() {
    if (Rewarded()) return;
    // Worked out before the XP lands: a level-up it brings must not grow the coins shown.
    const std::vector<Economy::Coins::Price> paid = Coins();
    if (const int x = Xp(); x != 0 && levelManager) levelManager->SetXp(levelManager->Xp() + x);
    for (const Economy::Coins::Price& price : paid) {
        if (price.price > 0 && price.coinManager) price.coinManager->Transact(price.price);
    }
    for (const auto& item : rewards) {
        if (item) item->Reward();
    }
    // OnRewarded is raised from here, so its listeners run after the XP, coins and items have been
    // handed out.
    SetRewarded(true);
}

}  // namespace Zorv::Player::Progress::Challenges
