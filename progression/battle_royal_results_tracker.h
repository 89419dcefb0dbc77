#pragma once

#include "engine/core/event.h"
#include "progression/battle_results_tracker.h"

namespace Zorv::Player::Progress::Results {

// The battle royale's figures, with the place the player finished in, written at the end of
// the match (1 for the winner).
class BattleRoyalResultsTracker : public BattleResultsTracker {
public:
    int Rank() const { return rank; }
    void SetRank(int value) { rank = value; }

private:
    int rank = 0;
};

class BattleRoyalResultsSignal : public engine::Event<BattleRoyalResultsTracker*> {};

}  // namespace Zorv::Player::Progress::Results
