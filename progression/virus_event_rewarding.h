#pragma once

#include "progression/rewarding.h"

namespace Zorv::Player::Progress::Results {

// The flat payout of a won virus-event match, on the spacing used so far.
class VirusEventRewarding : public Rewarding {
public:
    static constexpr int kXP = 1000;
    static constexpr int kPlasma = 250;

    void RewardWin() { Reward(kXP, kPlasma); }
};

}  // namespace Zorv::Player::Progress::Results
