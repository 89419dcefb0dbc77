#pragma once

#include <string>
#include <vector>

#include "content/virus_event_data.h"

namespace engine {
class GameObject;
}
namespace UI::MainMenu {
class SceneController;
}

namespace content {

// Where the virus event's assets are registered.
inline constexpr const char* kStageMapPath = "VirusEvent/Stages";
inline constexpr const char* kBossesPath = "VirusEvent/Bosses";
inline constexpr const char* kVirusHuntingPath = "Analytics/VirusHunting";

// Registers the event's ladder and its boss collection from assets/virus_event.json (its
// bosses wear items of assets/items.json); returns the problems found in the data.
std::vector<std::string> RegisterVirusEvent();
void RegisterVirusEvent(const VirusEventSpec& spec);
// The numbers registered last.
const VirusEventSpec& RegisteredVirusEvent();

// The main menu's event page, hidden: the stage cards and the bar along them, the boss to
// beat, the attempts and the recharge under way, and a fight button that spends an attempt
// and starts the fight.
engine::GameObject& BuildVirusEventScreen(UI::MainMenu::SceneController& flow);

}  // namespace content
