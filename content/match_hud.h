#pragma once

namespace engine {
class Camera;
}
namespace Zorv::Microbes {
class Microbe;
}
namespace Zorv::Player::Progress {
class LevelManager;
}

namespace content {

// The match HUD around the player: the status bar at the bottom of the screen, the hit slow
// motion, the HP bars over the microbes that a detector covering the camera's view (of the
// given orthographic size) finds, and the name labels' manager, on a world-space canvas.
void BuildMatchHud(Zorv::Microbes::Microbe& player, Zorv::Player::Progress::LevelManager* levels,
                   engine::Camera& camera, float viewSize);

// The microbe asks for its name label once its body is built; the label goes with it.
void AttachNameLabel(Zorv::Microbes::Microbe& microbe);

}  // namespace content
