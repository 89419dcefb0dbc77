#pragma once

namespace Zorv::Microbes::Control {
class PlayerController;
}

namespace content {

// The match's overlay: the purses of plasma and genes in the top right corner with the kill
// feed under them, the rows in which the player's good and bad status effects show their
// icons, and the frame rate in the lower right corner.
void BuildPlayHud(Zorv::Microbes::Control::PlayerController& control);

}  // namespace content
