#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "foundation/signals.h"
#include "progression/battle_results_tracker.h"

namespace Zorv::Mechanics::Scores {
class Score;
}
namespace Zorv::Mechanics::VirusCarrier {
class Virus;
class VirusHost;
}  // namespace Zorv::Mechanics::VirusCarrier

namespace Zorv::Player::Progress::Results {

// One contestant of a virus-carrier match: its damage and kills, and its goals, counted each
// time the attacking virus finds a host while this microbe carries the transporting one.
class VCResultsTracker : public BattleResultsTracker {
public:
    IntSignal OnGoalsChanged;
    engine::Event<> OnSingleGoal;
    engine::Ref<Mechanics::Scores::Score> scoreKills;
    engine::Ref<Mechanics::Scores::Score> scoreGoals;
    engine::Ref<Mechanics::VirusCarrier::Virus> transporting;
    engine::Ref<Mechanics::VirusCarrier::Virus> attacking;

    int Goals() const { return goals; }
    // Sets the count and raises OnGoalsChanged with it.
    void SetGoals(int value);
    // The numbers of the score components; a missing one counts 0.
    int ScoreKills() const;
    int ScoreGoals() const;
    int Score() const;
    // This microbe's virus host, taken with the target; none once it is gone.
    Mechanics::VirusCarrier::VirusHost* Host() const { return host.Get(); }

    // Also takes the microbe's virus host and listens for the attacking virus's next hosts.
    void SetTargetMicrobe(Zorv::Microbes::Microbe* microbe) override;
    // A goal when the transporting virus rides on this microbe's host.
    void TrackGoal();

    void OnDestroy() override;

private:
    void AttackingHosted(Mechanics::VirusCarrier::VirusHost* host);

    int goals = 0;
    engine::Ref<Mechanics::VirusCarrier::VirusHost> host;
    engine::Ref<Mechanics::VirusCarrier::Virus> heardAttacking;
};

// Every contestant's tracker and the index of the player's among them (-1 when absent).
class VCResultsSignal : public engine::Event<const std::vector<engine::Ref<VCResultsTracker>>&, int> {};

}  // namespace Zorv::Player::Progress::Results
