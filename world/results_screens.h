#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "foundation/signals.h"

namespace engine {
class GameObject;
class LocalizedText;
class Text;
}  // namespace engine

namespace Zorv::Player::Progress::Results {
class BattleResultsTracker;
class BattleRoyalResultsTracker;
class VCResultsTracker;
}  // namespace Zorv::Player::Progress::Results

namespace Zorv::UI {

// The battle royale's result: the player's place, kills and damage as the phrase's arguments
// 0, 1 and 2, the damage in whole units (halves to the even neighbour).
class ShowBattleRoyalResults : public engine::Component {
public:
    engine::Ref<engine::LocalizedText> text;

    void Show(Player::Progress::Results::BattleRoyalResultsTracker* results);
};

// Three lines of the virus-carrier score table around the player, "place: name: score": two
// above the player when there are two, else the player higher up and the places below. The
// player's line is marked. Lines are added to what the fields hold.
class ShowVirusCarrierResults : public engine::Component {
public:
    using Tracker = Player::Progress::Results::VCResultsTracker;

    std::array<engine::Ref<engine::Text>, 3> text;
    std::array<engine::Ref<engine::GameObject>, 3> playerImages;
    int myFontSize = 20;

    // trackers holds every contestant, id the index of the player's; an id outside the list,
    // or a player's tracker that is gone, shows nothing. Trackers that are gone take no place.
    void Show(const std::vector<engine::Ref<Tracker>>& trackers, int id);
    // Negative when a ranks before b: the higher score first; 0 for equal scores.
    static int CompareScores(const Tracker& a, const Tracker& b);
};

// The damage dealt in the virus event, in whole units (the fraction dropped).
class ShowVirusEventResults : public engine::Component {
public:
    engine::Ref<Player::Progress::Results::BattleResultsTracker> resultsTracker;
    StringSignal OnDamage;

    void Show();
};

}  // namespace Zorv::UI
