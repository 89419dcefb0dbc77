#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "progression/reward_item.h"

namespace Zorv::Player::Rewards {

// The prizes of one payment of several at once.
class RewardItemsSignal : public engine::Event<const std::vector<RewardItem*>&> {};

}  // namespace Zorv::Player::Rewards

namespace Zorv::Player::Progress::Challenges {

class ChallengeManager;

// Claims every finished, unpaid challenge of the group at once.
class ChallengeListRewarding : public engine::Component {
public:
    engine::Ref<ChallengeManager> manager;
    // The prizes of every challenge paid by one claim, when there were any.
    Rewards::RewardItemsSignal OnRewarded;

    // Pays in the group's order.
    void Reward();
};

}  // namespace Zorv::Player::Progress::Challenges
