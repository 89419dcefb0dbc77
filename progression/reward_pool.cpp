/*
 * Draws a prize by weight from a list of entries and looks up prizes by an index that is checked
 * first.
 */
#include "progression/reward_pool.h"

#include "engine/core/random.h"
#include "progression/reward_item.h"

namespace Zorv::Player::Rewards {

int RewardPool::GetRandom(RewardItem*& drawn) const {
    drawn = nullptr;
    if (rewardPoolItems.empty()) return kNone;
    float sum = 0.0f;
    for (const RewardPoolItem& entry : rewardPoolItems) sum += entry.chance;
    float rest = engine::Random::Range(0.0f, sum);
    const int last = static_cast<int>(rewardPoolItems.size()) - 1;
    int index = 0;
    // With chances 1, 3 and 1, a draw of 3.5 passes the first entry, leaves 2.5 and stops at index
    // 1. The bound on last keeps float rounding from running off the list.
    while (index < last && rest > rewardPoolItems[static_cast<size_t>(index)].chance) {
        rest -= rewardPoolItems[static_cast<size_t>(index)].chance;
        ++index;
    }
    drawn = GetItem(index);
    return index;
}

RewardItem* RewardPool::GetItem(int index) const {
    return Contains(index) ? rewardPoolItems[static_cast<size_t>(index)].Item() : nullptr;
}

}  // namespace Zorv::Player::Rewards
