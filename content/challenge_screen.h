#pragma once

#include <string>
#include <vector>

#include "content/challenge_data.h"
#include "content/play_data.h"

namespace engine {
class GameObject;
}

namespace content {

// Where the challenge assets are registered.
inline constexpr const char* kChallengeManagerPath = "Challenges/Manager";
inline constexpr const char* kChallengeRegistryPath = "Challenges/Registry";
// Where one challenge is registered.
std::string ChallengePath(const ChallengeSpec& spec);

// Registers the challenges of assets/challenges.json, their registry under the file's ids, the
// manager that draws them and the deeds that feed them; returns the problems found in the data.
// `items` are the match's, which item deeds must name.
std::vector<std::string> RegisterChallenges(const std::vector<ItemSpec>& items);
void RegisterChallenges(const ChallengesSpec& spec);

// The main menu's challenge page, hidden: the active challenges in a scrolled list, each with
// its progress, rewards, time left and claim button, and a button that claims them all.
engine::GameObject& BuildChallengesScreen();

}  // namespace content
