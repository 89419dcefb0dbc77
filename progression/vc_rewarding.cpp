/*
 * Works out the experience and plasma a virus carrier match pays and hands both to Reward. A win
 * and a loss share Pay and differ in the experience share and the plasma divisor.
 */
#include "progression/vc_rewarding.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "progression/level_manager.h"
#include "progression/vc_results_tracker.h"

namespace Zorv::Player::Progress::Results {

void VCRewarding::RewardWin(const Trackers& list, int id) {
    Pay(list, id, 1.0f, 3);
}

void VCRewarding::RewardLose(const Trackers& list, int id) {
    Pay(list, id, 0.6f, 4);
}

void VCRewarding::Pay(const Trackers& list, int id, float xpShare, int plasmaDivisor) {
    if (id < 0 || static_cast<size_t>(id) >= list.size()) return;
    const VCResultsTracker* player = list[static_cast<size_t>(id)].Get();
    const LevelManager* levels = levelManager.Get();
    if (!player || !levels) return;
    currentTimeSpacing = 0.0f;
    const int score = player->Score();
    const int levelIndex = levels->LevelID();
    // With score 100 at level index 4, a win gives 1.2^5 * 100, about 248.8, and a loss 0.6 of
    // that, about 149.3.
    const float xpFigure =
        std::pow(1.2f, static_cast<float>(levelIndex + 1)) * static_cast<float>(score) * xpShare;
    // Multiplied in 64 bits before the division, which drops the fraction: 100 * 5 / 3 = 166 for a
    // win, 100 * 5 / 4 = 125 for a loss.
    const int64_t plasmaFigure = static_cast<int64_t>(score) * (levelIndex + 1) / plasmaDivisor;
    const int plasmaAmount = plasmaFigure > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                                            : static_cast<int>(plasmaFigure);
    Reward(ToAmount(xpFigure, "virus carrier XP"), plasmaAmount);
}

}  // namespace Zorv::Player::Progress::Results
