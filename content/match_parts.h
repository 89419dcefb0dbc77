#pragma once

#include <string>
#include <vector>

#include "content/eating_data.h"
#include "content/play_data.h"
#include "content/play_scene.h"
#include "engine/core/math.h"

namespace engine {
class Camera;
class MeshRenderer;
class Template;
class Transform;
}  // namespace engine
namespace Mechanics {
class CameraController;
}
class FollowingTarget;
namespace Zorv::Microbes {
class Microbe;
}
namespace Zorv::Microbes::Control {
class PlayerController;
}
namespace Zorv::Mechanics::Teams {
class Team;
}

namespace content {

// The pieces every match scene is built of.

// A flat ring of the colour between two radii, drawn at the sorting order.
engine::MeshRenderer& BuildBand(const std::string& name, engine::Transform& parent, float inner, float outer,
                                engine::Color color, int order);
// The main camera over the player's start, zoomed by its controller and following a target.
engine::Camera& BuildMatchCamera(const PlaySpec& spec, Mechanics::CameraController*& zoom,
                                 FollowingTarget*& follow);
// The round arena of the play data's radius: a wall the bodies bounce off, its rim, and faint cells
// floating behind.
void BuildArena(const PlaySpec& spec);
Zorv::Mechanics::Teams::Team& BuildTeam(const std::string& name, engine::Color color,
                                        std::vector<Zorv::Microbes::Microbe*> members);
// An enemy, as a world spawns it: it takes its level, its skin and its talents when it starts,
// thinks, eats, bursts into food when it dies and collapses; its name label floats over it.
engine::Template EnemyTemplate(const PlayContent& content, Zorv::Mechanics::Teams::Team& enemies);
// The player's microbe on its team, with its talents and skills, steered by keys or the stick,
// with its mouth, its name label, the match's overlay and HUD; the camera follows it.
Zorv::Microbes::Control::PlayerController& BuildPlayer(const PlayContent& content, engine::Camera& camera,
                                                       Mechanics::CameraController& zoom,
                                                       FollowingTarget& follow);

}  // namespace content
