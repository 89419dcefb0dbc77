#pragma once

namespace engine {
class Camera;
class Template;
}  // namespace engine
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

// The floating HP bar (a ProgressBar on its root, switched off) and the name label
// (a MicrobeDescriptionPanel with its nickname below the microbe), in world units.
engine::Template HPBarTemplate();
engine::Template NameLabelTemplate();

// The microbe asks for its name label once its body is built; the label goes with it.
void AttachNameLabel(Zorv::Microbes::Microbe& microbe);

}  // namespace content
