#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "progression/vc_results_tracker.h"

namespace Zorv::Mechanics::Teams {
class Team;
}

namespace Zorv::Management {

// Ends the virus-carrier match: a tenth of a second after the first Finish it raises OnWin or
// OnDefeat once, with every contestant's tracker (team 1's, then team 2's) and the player's
// index among them.
class VirusCarrierManager : public engine::Component {
public:
    static constexpr float kFinishDelay = 0.1f;  // seconds

    engine::Ref<Player::Progress::Results::VCResultsTracker> myTracker;
    engine::Ref<Mechanics::Teams::Team> team1;
    engine::Ref<Mechanics::Teams::Team> team2;
    Player::Progress::Results::VCResultsSignal OnWin;
    Player::Progress::Results::VCResultsSignal OnDefeat;

    // The first call of a match decides its outcome; later calls change nothing.
    void Finish(bool win);
    // Raises the end signal.
    void Finish();
    bool Finishing() const { return finishing; }
    bool Win() const { return win; }

    const engine::MethodTable* Methods() const override;

private:
    bool win = false;
    bool finishing = false;
    bool finished = false;
};

}  // namespace Zorv::Management
