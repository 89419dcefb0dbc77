/*
 * Turns match starts and ends into named analytics events. The per-mode methods choose the event
 * name and, for an ending, a win value of 1 or 0, then go through SendWithLevel, which adds the
 * level and hands over to Send. Calling Send directly adds no level.
 */
#include "progression/game_modes_statistic.h"

#include <utility>

#include "progression/level_manager.h"

namespace Management::Analitycs {

namespace {
float WinValue(bool win) {
    return win ? 1.0f : 0.0f;
}
}  // namespace

void GameModesStatistic::Send(std::string eventName, engine::AnalyticsParameters parameters) {
    engine::Analytics::CustomEvent(std::move(eventName), std::move(parameters));
}

void GameModesStatistic::SendWithLevel(std::string eventName, engine::AnalyticsParameters parameters) {
    // LevelID is 0-based, so index 4 is sent as 5, the number the player sees.
    if (const auto* levels = Zorv::Player::Progress::LevelManager::current.Get())
        parameters.emplace("level", levels->LevelID() + 1);
    Send(std::move(eventName), std::move(parameters));
}

void GameModesStatistic::OpenWorldStarted() {
    SendWithLevel("started_open_world");
}

void GameModesStatistic::BattleRoyalStarted() {
    SendWithLevel("started_battle_royal");
}

void GameModesStatistic::BattleRoyalFinished(bool win) {
    SendWithLevel("finished_battle_royal", {{"win", WinValue(win)}});
}

void GameModesStatistic::VCStarted() {
    SendWithLevel("started_vc");
}

void GameModesStatistic::VCFinished(bool win) {
    SendWithLevel("finished_vc", {{"win", WinValue(win)}});
}

}  // namespace Management::Analitycs
