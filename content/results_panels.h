#pragma once

namespace engine {
class Transform;
}
namespace Zorv::Player::Progress::Results {
class BattleRoyalResultsSignal;
}
namespace Zorv::UI {
class ShowBattleRoyalResults;
}

namespace content {

// The battle royale's results: a panel over the match, hidden until the match ends for the
// player, with a title and the player's place, kills and damage. Either signal opens it.
Zorv::UI::ShowBattleRoyalResults& BuildBattleRoyalResultsPanel(
    engine::Transform& canvas, Zorv::Player::Progress::Results::BattleRoyalResultsSignal& onWin,
    Zorv::Player::Progress::Results::BattleRoyalResultsSignal& onDefeat);

}  // namespace content
