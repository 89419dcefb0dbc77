#pragma once

#include <string>

#include "content/challenge_data.h"

class Food;
class HookUp;
namespace Zorv::Microbes::Items {
class Item;
}
namespace Zorv::Player::Progress::Results {
class BattleResultsTracker;
}

namespace content {

// Registers which challenges each match deed feeds. The trackers below feed only those the
// menu's manager drew in this run: a match draws nothing, so its random draws stay its own.
void RegisterChallengeDeeds(const ChallengesSpec& spec);

// The player's deeds that its results tracker and its microbe tell: kills, damage, kills made
// once dead and the skills it uses. Set the tracker's target microbe first.
void AttachChallengeTrackers(Zorv::Player::Progress::Results::BattleResultsTracker& results);
// The food eaten by the player, counted and by its HP.
void AttachFoodChallengeTrackers(Food& food);
// The microbes the item's hook catches while the player wears it.
void AttachHookChallengeTracker(HookUp& hook, Zorv::Microbes::Items::Item& item);
// The kills and damage of the item's bite while the player wears it, for the challenges that
// name the item.
void AttachItemChallengeTrackers(Zorv::Microbes::Items::Item& item, const std::string& itemName);

}  // namespace content
