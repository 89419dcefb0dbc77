#pragma once

#include <string>

#include "content/eating_data.h"
#include "content/open_world_data.h"

namespace engine {
class Camera;
class Template;
class Transform;
}  // namespace engine
namespace Zorv::World::Areas::Grid {
class AreaGrid;
}

namespace content {

// Where the open world's assets are registered.
inline constexpr const char* kWorldAmountSettingPath = "Settings/WorldContent";
std::string LocationBackgroundPath(const std::string& name);

// The open world's assets: each location's background and the setting that scales the amounts.
void RegisterOpenWorld(const OpenWorldSpec& world);

// The classic match's world, a grid of cells at the origin that keeps itself stocked: pooled
// food (eaten food goes back to its pool and the tag restocks) and enemies made from the
// template (a dead one lies where it fell, is removed and replaced in a least-filled cell),
// a location's haze on the camera, and an area riding on the player beyond which content
// sleeps. Everything wakes with the scene.
Zorv::World::Areas::Grid::AreaGrid& BuildOpenWorld(const OpenWorldSpec& world, const EatingSpec& eating,
                                                   const engine::Template& enemy, engine::Camera& camera,
                                                   engine::Transform& player);

}  // namespace content
