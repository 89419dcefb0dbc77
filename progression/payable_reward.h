#pragma once

#include <vector>

#include "engine/core/event.h"
#include "foundation/object_info.h"

namespace Zorv::Player::Rewards {

// A prize that challenges and stages hand out, shown by its name and icon: paying it is all
// they ask of it.
class PayableReward : public ObjectInfoImage {
public:
    virtual void Reward() = 0;
};

class PayableRewardSignal : public engine::Event<PayableReward*> {};
class PayableRewardsSignal : public engine::Event<const std::vector<PayableReward*>&> {};

}  // namespace Zorv::Player::Rewards
