#pragma once

#include <string>
#include <vector>

#include "content/challenge_data.h"

namespace engine {
class GameObject;
}
namespace Zorv::Player::Progress::Results {
class BattleResultsTracker;
}

namespace content {

// Where the challenge assets are registered.
inline constexpr const char* kChallengeManagerPath = "Challenges/Manager";
inline constexpr const char* kChallengeRegistryPath = "Challenges/Registry";

// Registers the challenges of assets/challenges.json, their registry under the file's ids and
// the manager that draws them; returns the problems found in the data.
std::vector<std::string> RegisterChallenges();
void RegisterChallenges(const ChallengesSpec& spec);

// The main menu's challenge page, hidden: the active challenges in a scrolled list, each with
// its progress, rewards, time left and claim button, and a button that claims them all.
engine::GameObject& BuildChallengesScreen();

// Feeds the player's deeds in a match to the challenges that count them: those the menu's
// manager drew in this run.
void AttachChallengeTrackers(Zorv::Player::Progress::Results::BattleResultsTracker& results);

}  // namespace content
