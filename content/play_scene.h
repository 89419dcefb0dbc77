#pragma once

#include <string>
#include <vector>

#include "content/eating_data.h"
#include "content/open_world_data.h"
#include "content/play_data.h"

namespace content {

// Where the Play scene's data assets are registered.
inline constexpr const char* kLevelManagerPath = "LevelManager";
inline constexpr const char* kPlayerSkinsPath = "Skins/PlayerSkins";
inline constexpr const char* kEnemySkinSetPath = "Skins/EnemySet";
inline constexpr const char* kEnemySkinsPath = "Skins/EnemySkins";

// Registers the classic match (build index 1) from assets/items.json, assets/play.json,
// assets/food.json, assets/currencies.json and assets/open_world.json: the player's microbe,
// steered by keys and the joystick and followed by the camera, in the open world, which keeps
// itself stocked with food for every mouth and with enemy microbes of another team, steered by
// their AI, that burst into food when they die and are replaced. Returns the problems found in
// the data, one line each; the scene is registered either way.
std::vector<std::string> RegisterPlay();
// The same from data already read.
void RegisterPlay(const PlaySpec& spec, const std::vector<ItemSpec>& items, const EatingSpec& eating,
                  const OpenWorldSpec& world);

}  // namespace content
