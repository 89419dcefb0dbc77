/*
 * Sends daily analytics once at least 24 hours have passed since the stored time of the last
 * report. Start compares the clock with LastCheck, stores the new time and calls Check, which
 * gathers balances, free talent points and spare DNA. A reference that is not set contributes a
 * fallback value instead of stopping the report.
 */
#include "progression/daily_statistic.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "customisation/skin.h"
#include "customisation/skin_editor.h"
#include "customisation/talent_tree.h"
#include "engine/analytics/analytics.h"
#include "engine/store/preference_store.h"
#include "foundation/stored_date_time.h"
#include "progression/coin_manager.h"
#include "progression/level_manager.h"

namespace Management::Analitycs {

engine::DateTime DailyStatistic::LastCheck() const {
    if (engine::PlayerPrefs::GetString(kLastCheckKey).empty()) return engine::WallClock::MinValue();
    const std::optional<engine::DateTime> stored = StoredDateTime::Load(kLastCheckKey);
    if (!stored) return engine::WallClock::MinValue();
    // A check "from the future" would silence the reports until the clock catches up.
    return *stored > engine::WallClock::Now() ? engine::WallClock::MinValue() : *stored;
}

void DailyStatistic::SetLastCheck(engine::DateTime value) {
    StoredDateTime::Store(kLastCheckKey, value);
}

int DailyStatistic::RestDNA() const {
    const Zorv::Microbes::Skins::SkinEditor* editor = skins.Get();
    int rest = kNoSkins;
    if (!editor) return rest;
    // With a budget of 10 and skins using 7 and 4 points, the leftovers are 3 and 6 and the result
    // is 3. Empty entries are skipped, and a skin over the budget makes the result negative.
    const int budget = editor->MaxDNAPoints();
    for (const auto& skin : editor->skins) {
        if (skin) rest = std::min(rest, budget - skin->DNAPoints());
    }
    return rest;
}

void DailyStatistic::Check() {
    // The index goes into the event name as it is, 0-based, unlike the level GameModesStatistic
    // sends. Without a loaded manager the event is named for level 0.
    const int levelIndex = Zorv::Player::Progress::LevelManager::current
                               ? Zorv::Player::Progress::LevelManager::current->LevelID()
                               : 0;
    engine::Analytics::CustomEvent("daily_check",
                                   {{"current_gen", gen ? gen->Coins() : 0},
                                    {"current_plasma", plasma ? plasma->Coins() : 0},
                                    {"current_free_abilities", talentTree ? talentTree->RestPoints() : 0}});
    engine::Analytics::CustomEvent("daily_check_lvl" + std::to_string(levelIndex),
                                   {{"current_rest_dna", RestDNA()}});
}

void DailyStatistic::TrackSomePurchase() {
    engine::Analytics::CustomEvent("some_purchase");
}

void DailyStatistic::Start() {
    const engine::DateTime now = engine::WallClock::Now();
    // This is a rolling span, not a calendar day: after a report at 20:00, a start at 19:00 the
    // next day sends nothing.
    if (now - LastCheck() < std::chrono::hours(24)) return;
    SetLastCheck(now);
    Check();
}

}  // namespace Management::Analitycs
