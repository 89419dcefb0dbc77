/*
 * Keeps one contestant's goals and adds up its kill and goal scores. SetTargetMicrobe takes the
 * microbe's host and subscribes to the attacking virus; when that virus reaches a host, TrackGoal
 * compares the transporting virus's host with this one and, on a match, raises both goal events.
 */
#include "progression/vc_results_tracker.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/game_object.h"
#include "microbe/microbe.h"
#include "world/score.h"
#include "world/virus.h"
#include "world/virus_host.h"

namespace Zorv::Player::Progress::Results {

void VCResultsTracker::SetGoals(int value) {
    goals = value;
    OnGoalsChanged.Invoke(goals);
}

int VCResultsTracker::ScoreKills() const {
    const Mechanics::Scores::Score* score = scoreKills.Get();
    return score ? score->Number() : 0;
}

int VCResultsTracker::ScoreGoals() const {
    const Mechanics::Scores::Score* score = scoreGoals.Get();
    return score ? score->Number() : 0;
}

int VCResultsTracker::Score() const {
    // Added in 64 bits because two large scores can overflow an int: 2,000,000,000 twice is held
    // at 2,147,483,647.
    const int64_t sum = static_cast<int64_t>(ScoreKills()) + ScoreGoals();
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void VCResultsTracker::SetTargetMicrobe(Zorv::Microbes::Microbe* microbe) {
    BattleResultsTracker::SetTargetMicrobe(microbe);
    if (!microbe) return;
    host = microbe->GetComponent<Mechanics::VirusCarrier::VirusHost>();
    // A new microbe with the same attacking virus keeps the one listener; a second would count
    // each goal twice.
    if (heardAttacking.Get() == attacking.Get()) return;
    if (auto* old = heardAttacking.Get())
        old->OnHost.RemoveListener(this, &VCResultsTracker::AttackingHosted);
    heardAttacking = attacking;
    if (auto* virus = attacking.Get()) virus->OnHost.AddListener(this, &VCResultsTracker::AttackingHosted);
}

void VCResultsTracker::AttackingHosted(Mechanics::VirusCarrier::VirusHost*) {
    TrackGoal();
}

void VCResultsTracker::TrackGoal() {
    const Mechanics::VirusCarrier::VirusHost* own = host.Get();
    const Mechanics::VirusCarrier::Virus* virus = transporting.Get();
    if (!own || !virus || virus->CurrentHost() != own) return;
    SetGoals(goals + 1);
    OnSingleGoal.Invoke();
}

void VCResultsTracker::OnDestroy() {
    // The listener sits on the virus recorded when subscribing, which may differ from the one now
    // in attacking.
    if (auto* virus = heardAttacking.Get())
        virus->OnHost.RemoveListener(this, &VCResultsTracker::AttackingHosted);
}

}  // namespace Zorv::Player::Progress::Results
