#pragma once

#include <string>
#include <vector>

#include "content/customisation_assets.h"
#include "content/customisation_data.h"
#include "content/eating_data.h"
#include "content/open_world_data.h"
#include "content/play_data.h"
#include "content/talent_data.h"

namespace content {

// Where the Play scene's level manager is registered.
inline constexpr const char* kLevelManagerPath = "LevelManager";

// The data of the classic match, as the files under assets/ hold it.
struct PlayContent {
    PlaySpec play;
    std::vector<ItemSpec> items;
    EatingSpec eating;
    OpenWorldSpec world;
    CustomisationSpec customisation;
    TalentsSpec talents;
};

// Reads every file of the match and checks what they refer to; the problems, one line each.
PlayContent LoadPlayContent(std::vector<std::string>& errors);
// What the files of the match refer to and cannot find, one line each.
std::vector<std::string> CheckReferences(const PlayContent& content);

// Registers the classic match (build index 1) from assets/: the player's microbe in the
// skin of its store's current slot, with its talents, steered by keys and the joystick and
// followed by the camera, in the open world, which keeps itself stocked with food for every
// mouth and with enemy microbes of another team, steered by their AI, dressed from the skin
// set of their level and spending their talent points at random, that burst into food when
// they die and are replaced, from the match's data (read with LoadPlayContent, which reports
// its problems).
void RegisterPlay(const PlayContent& content);

}  // namespace content
