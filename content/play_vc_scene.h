#pragma once

#include <string>
#include <vector>

#include "content/play_scene.h"
#include "content/virus_carrier_data.h"

namespace content {

// The line the end of a virus-carrier match logs, with the outcome and both teams' scores.
inline constexpr const char* kVirusCarrierOverFormat = "Virus carrier over: {0} {1}:{2}";

// Registers the virus carrier (build index 4) from assets/virus_carrier.json and the match's
// data: two teams, the player in the first, start by their bases at either end of the arena;
// the virus waits in the centre. A microbe that touches it carries it, and a carrier that
// brings it onto the enemy base scores: the attacking virus it holds lands on the base and both
// go back to the centre. The dead drop the virus and come back at their base. The first team
// to the score limit wins; the match ends once, pays and shows every contestant's results.
// Returns the problems found in the data, one line each; the scene is registered either way.
std::vector<std::string> RegisterPlayVC(const PlayContent& content);
void RegisterPlayVC(const PlayContent& content, const VirusCarrierSpec& match);

}  // namespace content
