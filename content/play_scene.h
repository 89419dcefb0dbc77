#pragma once

#include <string>
#include <vector>

#include "content/play_data.h"

namespace content {

// Where the Play scene's data assets are registered.
inline constexpr const char* kLevelManagerPath = "LevelManager";
inline constexpr const char* kPlayerSkinsPath = "Skins/PlayerSkins";
inline constexpr const char* kEnemySkinSetPath = "Skins/EnemySet";
inline constexpr const char* kEnemySkinsPath = "Skins/EnemySkins";

// Registers the classic match (build index 1) from assets/items.json and assets/play.json:
// the player's microbe, steered by keys and the joystick and followed by the camera, and
// enemy microbes of another team that come back a while after they die. Returns the
// problems found in the data, one line each; the scene is registered either way.
std::vector<std::string> RegisterPlay();
// The same from data already read.
void RegisterPlay(const PlaySpec& spec, const std::vector<ItemSpec>& items);

}  // namespace content
