#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "progression/payable_reward.h"

namespace Zorv::Player::Progress::Challenges {

class ChallengeManager;

// Claims every finished, unpaid challenge of the group at once.
class ChallengeListRewarding : public engine::Component {
public:
    engine::Ref<ChallengeManager> manager;
    // The prizes of every challenge paid by one claim, when there were any.
    Rewards::PayableRewardsSignal OnRewarded;

    // Pays in the group's order.
    void Reward();
};

}  // namespace Zorv::Player::Progress::Challenges
