#pragma once

namespace Management::Analitycs {
class DailyStatistic;
class GameModesStatistic;
}  // namespace Management::Analitycs

namespace content {

// The day's report over the player's purses, talent points, saved skins and level; it
// reports on its first frame when a day has passed since the last report.
Management::Analitycs::DailyStatistic& BuildDailyStatistic();

enum class GameMode { OpenWorld, BattleRoyal, VirusCarrier };

// The mode's start report, sent when the scene's first frame comes; the scene reports its end.
Management::Analitycs::GameModesStatistic& BuildGameModesStatistic(GameMode mode);

}  // namespace content
