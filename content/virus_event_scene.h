#pragma once

#include <string>
#include <vector>

namespace content {

// Registers the virus event's fight (build index 5, "VirusEvent") from assets/virus_event.json
// and the player of assets/play.json: the player against the event's current boss in a round
// arena. The boss's death counts as beaten, moves the ladder on by the damage the player
// dealt and shows it; either death returns to the main menu. Returns the problems found in
// the event's data.
std::vector<std::string> RegisterVirusEventScene();

}  // namespace content
