#pragma once

#include "content/reward_data.h"

namespace content {

// Where the reward assets are registered.
inline constexpr const char* kRewardItemsFolder = "Rewards/Items/";
inline constexpr const char* kRewardPoolsFolder = "Rewards/Pools/";
inline constexpr const char* kRewardPassPath = "Rewards/Pass";
inline constexpr const char* kPrizeMapPath = "Rewards/PrizeMap";

// Registers the rewards of assets/rewards.json: each reward item paying its quantity into
// its purse, the pools, the reward pass and the prize scroller's ladder.
void RegisterRewards(const RewardsSpec& spec);

}  // namespace content
