/*
 * Turns a finished match into XP and plasma and hands both to the base class for payment. The
 * contestant count comes from the world or from the caller, the level from the level manager.
 * Missing results or a missing level manager pay nothing.
 */
#include "progression/battle_royal_rewarding.h"

#include "progression/battle_royal_results_tracker.h"
#include "progression/level_manager.h"
#include "world/battle_royal_world.h"

namespace Zorv::Player::Progress::Results {

// Level 1, 100 damage, 5 kills and rank 2 of 20 give x = 10 * 1.5 * 2 * 0.5 = 15, so XP is 15 + 15
// * 0.95 = 29.25 and plasma is (20 + 5) * 1.5 * 0.25 = 9.375.
BattleRoyalRewarding::Payout BattleRoyalRewarding::Figures(int levelIndex, float damage, int kills, int rank,
                                                           int maxMicrobes) {
    const float level = static_cast<float>(levelIndex);
    const float place = static_cast<float>(rank);
    const float x = (damage / 10.0f) * (static_cast<float>(kills) / 10.0f + 1.0f) * (level + 1.0f) * 0.5f;
    Payout payout;
    payout.xp = x + x * (1.0f - (place - 1.0f) / static_cast<float>(maxMicrobes));
    // Widening before the multiplication keeps a large product from overflowing int.
    const float killsByLevel = static_cast<float>(static_cast<long long>(kills) * levelIndex);
    payout.plasma = (damage / 5.0f + killsByLevel) * (1.0f / place + 1.0f) * 0.25f;
    return payout;
}

void BattleRoyalRewarding::Reward(const BattleRoyalResultsTracker* results) {
    if (const World::Areas::BattleRoyal::BattleRoyalWorld* round = world.Get())
        Reward(results, round->MaxMicrobes());
}

void BattleRoyalRewarding::Reward(const BattleRoyalResultsTracker* results, int maxMicrobes) {
    const LevelManager* levels = levelManager.Get();
    if (!results || !levels) return;
    currentTimeSpacing = 0.0f;
    const Payout payout =
        Figures(levels->LevelID(), results->Damage(), results->Kills(), results->Rank(), maxMicrobes);
    Rewarding::Reward(ToAmount(payout.xp, "battle royale XP"),
                      ToAmount(payout.plasma, "battle royale plasma"));
}

}  // namespace Zorv::Player::Progress::Results
