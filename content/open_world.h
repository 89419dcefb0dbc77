#pragma once

#include <string>

#include "content/eating_data.h"
#include "content/open_world_data.h"

namespace engine {
class Camera;
class Template;
class Transform;
}  // namespace engine
namespace Zorv::World::Areas {
class AreaSpawner;
struct AreaTag;
}  // namespace Zorv::World::Areas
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

// The pieces a match world is made of, shared by the worlds of the modes.

// Pooled food of the tag's kinds: eaten food goes back to the pool and the tag restocks.
Zorv::World::Areas::AreaSpawner& BuildFoodSpawner(const FoodTagSpec& tag, const EatingSpec& eating);
// Enemies made from the template, counted under the tag's key, removed a while after they die
// (awake for that time wherever they lie).
Zorv::World::Areas::AreaSpawner& BuildEnemySpawner(const EnemyTagSpec& tag, const engine::Template& enemy);
engine::Template WorldEnemy(const engine::Template& enemy, const EnemyTagSpec& tag);
Zorv::World::Areas::AreaTag WorldTag(const std::string& key, int amount,
                                     Zorv::World::Areas::AreaSpawner& spawner);
// The area under parent beyond which content sleeps.
void BuildActiveArea(const ActiveAreaSpec& spec, engine::Transform& parent);

}  // namespace content
