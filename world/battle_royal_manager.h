#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "progression/battle_royal_results_tracker.h"

namespace Zorv::Microbes {
class Microbe;
}

namespace Zorv::World::Areas::BattleRoyal {
class BattleRoyalWorld;
}

namespace Zorv::Management {

// Ends the battle royale once: when the player is out, or is the last contestant left. It
// writes the player's rank, counts the player's battle-royale statistics and hands the
// results on through OnWin or OnDefeat.
class BattleRoyalManager : public engine::Component {
public:
    engine::Ref<World::Areas::BattleRoyal::BattleRoyalWorld> battleRoyalWorld;
    engine::Ref<Microbes::Microbe> player;
    // The player's, taken from the player when the manager is created.
    engine::Ref<Player::Progress::Results::BattleRoyalResultsTracker> battleRoyalResultsTracker;
    Player::Progress::Results::BattleRoyalResultsSignal OnWin;
    Player::Progress::Results::BattleRoyalResultsSignal OnDefeat;
    bool isPlaying = true;

    // Decides from the world's contestants whether the match is over.
    void Check();
    // No check ends the match after this.
    void Finish() { isPlaying = false; }

    void Awake() override;
    const engine::MethodTable* Methods() const override;

private:
    void End(int rank, bool won);
};

}  // namespace Zorv::Management
