#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "progression/battle_results_tracker.h"

namespace Zorv::Player::Progress::Results {

// One contestant of a virus-carrier match and its score.
class VCResultsTracker : public BattleResultsTracker {
public:
    int Score() const { return score; }
    void SetScore(int value) { score = value; }

private:
    int score = 0;
};

// Every contestant's tracker and the index of the player's among them.
class VCResultsSignal : public engine::Event<const std::vector<engine::Ref<VCResultsTracker>>&, int> {};

}  // namespace Zorv::Player::Progress::Results
