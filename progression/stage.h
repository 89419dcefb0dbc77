#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "foundation/object_info.h"
#include "progression/reward_item.h"

namespace Zorv::Player::Progress::Stages {

// One step of the virus event's ladder: the progress that passes it and what it pays.
class Stage : public ObjectInfoImage {
public:
    float targetProgress = 0.0f;
    std::vector<engine::Ref<Rewards::RewardItem>> rewards;

    float TargetProgress() const { return targetProgress; }
    const std::vector<engine::Ref<Rewards::RewardItem>>& Rewards() const { return rewards; }
    // The first prize, or none.
    Rewards::RewardItem* Reward() const { return rewards.empty() ? nullptr : rewards.front().Get(); }
};

class StageSignal : public engine::Event<Stage*> {};

}  // namespace Zorv::Player::Progress::Stages
