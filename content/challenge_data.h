#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/play_data.h"
#include "progression/challenge.h"

namespace content {

// The match deeds of the player's microbe a challenge can gather, each from its tracker: a kill
// (1), a hit's damage, a kill made once dead (1), a skill used (1), a piece of food eaten (1) or
// its HP, a microbe hooked (1), and a kill (1) or a hit's damage by one item's bite.
enum class ChallengeDeed { Kill, Damage, KillAfterDeath, Skill, Food, FoodHP, Hook, ItemKill, ItemDamage };

// The deed's name in assets/challenges.json.
const char* DeedName(ChallengeDeed deed);
// Whether the deed is counted on one item, which the challenge names.
bool IsItemDeed(ChallengeDeed deed);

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
    std::string item;  // the biting item of an item deed, else empty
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
// The items that item deeds name must be items that bite.
std::vector<std::string> CheckReferences(const ChallengesSpec& spec, const std::vector<ItemSpec>& items);

}  // namespace content
