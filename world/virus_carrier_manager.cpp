/*
 * Ends a match in two phases. Finish(bool) stores the outcome and schedules Finish(), which
 * gathers the trackers of both teams and raises the matching event. The finishing and finished
 * flags are never reset here, so each phase takes effect once per instance.
 */
#include "world/virus_carrier_manager.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/method_table.h"
#include "microbe/microbe.h"
#include "microbe/team.h"

namespace Zorv::Management {

namespace {

using Player::Progress::Results::VCResultsTracker;

void AddTrackers(const Mechanics::Teams::Team* team, std::vector<engine::Ref<VCResultsTracker>>& list) {
    if (!team) return;
    for (const auto& member : team->microbes) {
        const Microbes::Microbe* microbe = member.Get();
        // Members that are gone or have no tracker are skipped, so positions count trackers, not
        // team members.
        if (!microbe) continue;
        if (auto* tracker = microbe->GetComponent<VCResultsTracker>()) list.emplace_back(tracker);
    }
}

}  // namespace

const engine::MethodTable* VirusCarrierManager::Methods() const {
    // Invoke names its method by string; the cast picks the overload without parameters.
    static const engine::MethodTable table = engine::MethodTable::Of<VirusCarrierManager>(
        {{"Finish", static_cast<void (VirusCarrierManager::*)()>(&VirusCarrierManager::Finish)}});
    return &table;
}

void VirusCarrierManager::Finish(bool value) {
    if (finishing) return;
    finishing = true;
    win = value;
    Invoke("Finish", kFinishDelay);
}

void VirusCarrierManager::Finish() {
    if (finished) return;
    finished = true;
    std::vector<engine::Ref<VCResultsTracker>> list;
    AddTrackers(team1.Get(), list);
    AddTrackers(team2.Get(), list);
    const auto found = std::find(list.begin(), list.end(), myTracker.Get());
    // With two trackers from team1, the first of team2 gets index 2; an unset or unlisted
    // myTracker gives -1.
    const int index = myTracker && found != list.end() ? static_cast<int>(found - list.begin()) : -1;
    (win ? OnWin : OnDefeat).Invoke(list, index);
}

}  // namespace Zorv::Management
