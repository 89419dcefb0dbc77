/*
 * Assembles the two statistic components and connects them to what they report on. The daily one
 * gets its sources as assets loaded by path, while the mode one gets a start event on its own
 * object, with the listener chosen by game mode. Both are fully wired before their builder
 * returns.
 */
#include "content/analytics_setup.h"

#include "content/play_scene.h"
#include "content/progression_assets.h"
#include "customisation/skin_editor.h"
#include "customisation/talent_tree.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "foundation/standart_events.h"
#include "progression/coin_manager.h"
#include "progression/daily_statistic.h"
#include "progression/game_modes_statistic.h"
#include "progression/level_manager.h"

namespace content {

Management::Analitycs::DailyStatistic& BuildDailyStatistic() {
    // The report reads the player's level through the current level manager.
    engine::Resources::Load<Zorv::Player::Progress::LevelManager>(kLevelManagerPath);
    auto& daily =
        engine::GameObject::Create("Daily Statistic").AddComponent<Management::Analitycs::DailyStatistic>();
    // Plasma and gen share one asset type and differ only by path, so swapping the two paths would
    // compile and exchange the purses in the report.
    daily.plasma = engine::Resources::Load<Economy::Coins::CoinManager>(kPlasmaPath);
    daily.gen = engine::Resources::Load<Economy::Coins::CoinManager>(kGenesPath);
    daily.talentTree = engine::Resources::Load<Zorv::Microbes::Talents::TalentTree>(kTalentTreePath);
    daily.skins = engine::Resources::Load<Zorv::Microbes::Skins::SkinEditor>(kPlayerSkinsPath);
    return daily;
}

Management::Analitycs::GameModesStatistic& BuildGameModesStatistic(GameMode mode) {
    engine::GameObject& holder = engine::GameObject::Create("Game Modes Statistic");
    auto& statistic = holder.AddComponent<Management::Analitycs::GameModesStatistic>();
    // The event source sits on the same object as the statistic that listens to it.
    auto& start = holder.AddComponent<Events::BaseStandartEvents>();
    // Exactly one listener is added for each of the three modes. There is no default case, so a
    // new mode needs its own case here or its start goes unreported.
    switch (mode) {
        case GameMode::OpenWorld:
            start.OnStart.AddListener(&statistic,
                                      &Management::Analitycs::GameModesStatistic::OpenWorldStarted);
            break;
        case GameMode::BattleRoyal:
            start.OnStart.AddListener(&statistic,
                                      &Management::Analitycs::GameModesStatistic::BattleRoyalStarted);
            break;
        case GameMode::VirusCarrier:
            start.OnStart.AddListener(&statistic, &Management::Analitycs::GameModesStatistic::VCStarted);
            break;
    }
    return statistic;
}

}  // namespace content
