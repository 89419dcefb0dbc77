#pragma once

#include <string>
#include <vector>

#include "content/battle_royal_data.h"
#include "content/play_scene.h"

namespace content {

// The line the end of a battle royale logs, with the player's rank and the contestants.
inline constexpr const char* kBattleRoyalOverFormat = "Battle royale over: rank {0} of {1}";

// Registers the battle royale (build index 2) from assets/battle_royale.json and the match's
// data: the player and a field of enemies start on the spawn ring and inside the death circle,
// which shrinks toward the centre; the dead zone beyond it hurts them, the ring shows it, the
// counter at the top shows who is left, the thinking contestants are pulled back from the
// edge, and the match ends once: the field rests, the results open and the rank is logged.
// Returns the problems found in the data, one line each; the scene is registered either way.
std::vector<std::string> RegisterPlayBattleRoyal(const PlayContent& content);
// The same from data already read; the assets of Play are registered by Play.
void RegisterPlayBattleRoyal(const PlayContent& content, const BattleRoyalSpec& match);

}  // namespace content
