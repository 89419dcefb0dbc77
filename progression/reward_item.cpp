/*
 * Hands out the prize through events alone, changing no state itself.
 */
#include "progression/reward_item.h"

namespace Zorv::Player::Rewards {

void RewardItem::Reward() {
    OnRewarded.Invoke(this);
    if (quantity > 0) OnRewardedNumber.Invoke(quantity);
}

}  // namespace Zorv::Player::Rewards
