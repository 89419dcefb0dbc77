/*
 * Turns tracker figures into text for three result displays. One sets the arguments of a localized
 * text, one writes the part of a sorted score table around the player, and one sends truncated
 * damage out through an event. Both damage figures pass through WholeText, and without its tracker
 * a display is left untouched.
 */
#include "world/results_screens.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/format.h"
#include "engine/core/game_object.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "progression/battle_results_tracker.h"
#include "progression/battle_royal_results_tracker.h"
#include "progression/vc_results_tracker.h"

namespace Zorv::UI {

namespace {

// A whole number as decimal text, held inside the range of 64-bit integers (NaN gives 0).
std::string WholeText(double whole) {
    // Clamping would let NaN through, and casting it to an integer is undefined, so it is answered
    // first.
    if (std::isnan(whole)) return "0";
    // Just under the 64-bit maximum of about 9.223e18, as a cast beyond that is undefined too.
    constexpr double kLimit = 9.2e18;
    return std::to_string(static_cast<int64_t>(std::clamp(whole, -kLimit, kLimit)));
}

}  // namespace

void ShowBattleRoyalResults::Show(Player::Progress::Results::BattleRoyalResultsTracker* results) {
    engine::LocalizedText* field = text.Get();
    if (!field || !results) return;
    field->SetArgument(0, std::to_string(results->Rank()));
    field->SetArgument(1, std::to_string(results->Kills()));
    // nearbyint rounds in the default mode: to nearest, halves to even.
    field->SetArgument(2, WholeText(std::nearbyint(static_cast<double>(results->Damage()))));
}

int ShowVirusCarrierResults::CompareScores(const Tracker& a, const Tracker& b) {
    if (a.Score() == b.Score()) return 0;
    return a.Score() > b.Score() ? -1 : 1;
}

void ShowVirusCarrierResults::Show(const std::vector<engine::Ref<Tracker>>& trackers, int id) {
    if (id < 0 || static_cast<size_t>(id) >= trackers.size()) return;
    const Tracker* player = trackers[static_cast<size_t>(id)].Get();
    if (!player) return;
    std::vector<const Tracker*> table;
    for (const auto& tracker : trackers)
        if (tracker) table.push_back(tracker.Get());
    // Stable, so equal scores keep the order of the trackers list.
    std::stable_sort(table.begin(), table.end(),
                     [](const Tracker* a, const Tracker* b) { return CompareScores(*a, *b) < 0; });
    // The id indexes trackers, not the sorted table, so the player's place has to be looked up
    // after sorting.
    const size_t place = static_cast<size_t>(std::find(table.begin(), table.end(), player) - table.begin());

    size_t field = 0;
    auto write = [&](size_t entry) {
        if (engine::Text* line = text[field].Get())
            line->SetText(line->text() + engine::Format("{0}: {1}: {2}", entry + 1,
                                                        table[entry]->MicrobeName(), table[entry]->Score()));
        ++field;
    };
    // Up to two better entries come first. With five fields, ten entries and place 5, entries 3 to
    // 7 are written, numbered 4 to 8; with place 0 the player takes the first field.
    for (size_t entry = place >= 2 ? place - 2 : 0; entry < place; ++entry) write(entry);
    // By now field counts the entries written above the player, so it is also the player's row.
    if (engine::GameObject* marker = playerImages[field].Get()) marker->SetActive(true);
    write(place);
    for (size_t entry = place + 1; field < text.size() && entry < table.size(); ++entry) write(entry);
}

void ShowVirusEventResults::Show() {
    const Player::Progress::Results::BattleResultsTracker* tracker = resultsTracker.Get();
    if (!tracker) return;
    // Drops the fraction: 12.9 gives 12, where the battle royal display rounds to 13.
    OnDamage.Invoke(WholeText(std::trunc(static_cast<double>(tracker->Damage()))));
}

}  // namespace Zorv::UI
