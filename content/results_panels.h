#pragma once

namespace engine {
class Transform;
}
namespace UI::MainMenu {
class SceneController;
}
namespace Zorv::Player::Progress::Results {
class BattleRoyalResultsSignal;
class BattleRoyalRewarding;
class VCResultsSignal;
class VCRewarding;
}  // namespace Zorv::Player::Progress::Results
namespace Zorv::UI {
class ShowBattleRoyalResults;
class ShowVirusCarrierResults;
}  // namespace Zorv::UI

namespace content {

// The battle royale's results: a panel over the match, hidden until the match ends for the
// player, with a title and the player's place, kills and damage, the XP and plasma as they
// drop, and a button back to the menu that appears once the payout is over. Either signal
// opens it.
Zorv::UI::ShowBattleRoyalResults& BuildBattleRoyalResultsPanel(
    engine::Transform& canvas, Zorv::Player::Progress::Results::BattleRoyalResultsSignal& onWin,
    Zorv::Player::Progress::Results::BattleRoyalResultsSignal& onDefeat,
    Zorv::Player::Progress::Results::BattleRoyalRewarding& rewarding, UI::MainMenu::SceneController& flow);

// The virus carrier's results: a panel over the match, hidden until it ends, with the outcome,
// the three lines of the table around the player's (marked), the XP and plasma as they drop,
// and a button back to the menu that appears once the payout is over.
Zorv::UI::ShowVirusCarrierResults& BuildVirusCarrierResultsPanel(
    engine::Transform& canvas, Zorv::Player::Progress::Results::VCResultsSignal& onWin,
    Zorv::Player::Progress::Results::VCResultsSignal& onDefeat,
    Zorv::Player::Progress::Results::VCRewarding& rewarding, UI::MainMenu::SceneController& flow);

}  // namespace content
