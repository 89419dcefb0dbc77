#pragma once

namespace Zorv::Microbes::Control {
class PlayerController;
}

namespace content {

// The match's overlay: the purses of plasma and genes in the top right corner, and the rows
// in which the player's good and bad status effects show their icons.
void BuildPlayHud(Zorv::Microbes::Control::PlayerController& control);

}  // namespace content
