#pragma once

#include <vector>

#include "engine/core/object.h"
#include "progression/rewarding.h"

namespace Zorv::Player::Progress::Results {

class VCResultsTracker;

// The virus carrier's payout, by the player's score and level; a loss pays less.
class VCRewarding : public Rewarding {
public:
    using Trackers = std::vector<engine::Ref<VCResultsTracker>>;

    // id is the index of the player's tracker; one outside the list, or a gone tracker, pays
    // nothing. The schedule starts afresh.
    void RewardWin(const Trackers& list, int id);
    void RewardLose(const Trackers& list, int id);

private:
    void Pay(const Trackers& list, int id, float xpShare, int plasmaDivisor);
};

}  // namespace Zorv::Player::Progress::Results
