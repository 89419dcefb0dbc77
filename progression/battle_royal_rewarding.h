#pragma once

#include "engine/core/object.h"
#include "progression/rewarding.h"

namespace Zorv::World::Areas::BattleRoyal {
class BattleRoyalWorld;
}

namespace Zorv::Player::Progress::Results {

class BattleRoyalResultsTracker;

// The battle royale's payout: XP by damage, kills, level and place among the contestants,
// plasma by damage, kills times level and place.
class BattleRoyalRewarding : public Rewarding {
public:
    engine::Ref<World::Areas::BattleRoyal::BattleRoyalWorld> world;

    struct Payout {
        float xp = 0.0f;
        float plasma = 0.0f;
    };
    // The formulas before truncation, in single precision; kills times level is an integer
    // product. A rank or contestant count of 0 gives a figure that is not finite.
    static Payout Figures(int levelIndex, float damage, int kills, int rank, int maxMicrobes);

    using Rewarding::Reward;
    // Pays the results among the world's contestants; nothing without a world.
    void Reward(const BattleRoyalResultsTracker* results);
    // Pays the results of the match among maxMicrobes contestants ever registered, the
    // schedule starting afresh.
    void Reward(const BattleRoyalResultsTracker* results, int maxMicrobes);
};

}  // namespace Zorv::Player::Progress::Results
