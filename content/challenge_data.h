#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "progression/challenge.h"

namespace content {

// The match deeds a challenge can gather from the player's results tracker.
enum class ChallengeDeed { Kill, Damage };

struct ChallengeCoinSpec {
    std::string currency;  // "plasma" or "genes"
    int amount = 0;
    float growth = 0.0f;  // the share added per level index
};

// One challenge of assets/challenges.json. Its id is its registry ID, which stored groups
// keep: an id, once shipped, is never given to another challenge.
struct ChallengeSpec {
    int id = 0;
    std::string key;
    Zorv::Player::Progress::Challenges::ChallengeRegularity regularity =
        Zorv::Player::Progress::Challenges::ChallengeRegularity::Daily;
    ChallengeDeed deed = ChallengeDeed::Kill;
    float target = 1.0f;
    std::string name;  // phrase names; the description takes the target as its argument
    std::string description;
    std::string icon;
    int xp = 0;
    int levelBonus = 0;
    std::vector<ChallengeCoinSpec> coins;
};

struct ChallengesSpec {
    std::string key;  // of the manager's stored group
    int maxDailyChallenges = 0;
    int maxWeaklyChallenges = 0;
    bool autoReward = true;  // paid when done, else claimed on the challenge screen
    std::vector<ChallengeSpec> challenges;
};

// Reads assets/challenges.json, or the same from a file's text; each problem is one line of errors.
ChallengesSpec LoadChallenges(std::vector<std::string>& errors);
ChallengesSpec ReadChallenges(std::string_view text, std::vector<std::string>& errors);

}  // namespace content
