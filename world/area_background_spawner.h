#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "world/area_spawner.h"

namespace Zorv::World::Areas::Spawners {

// The tag spawner of background pieces: each piece gets a random depth between the far
// (y) and the near (x) ends of the coefficients.
class AreaBackgroundSpawner : public AreaSpawner {
public:
    engine::Ref<engine::Transform> followingTarget;  // the camera, for the parallax
    engine::Vector2 scaleCoef{1.0f, 0.0f};
    engine::Color closestColor = engine::Color::white();
    engine::Color furthestColor = engine::Color::gray();
    engine::Vector2 parallaxXCoef{0.95f, 0.1f};
    engine::Vector2 parallaxYCoef{0.95f, 0.1f};
    engine::Vector2 zCoef{10.0f, 20.0f};

    // For OnSpawn: a piece with a deep background takes a random depth.
    void ApplyDeepBackground(engine::GameObject* object, const std::string& key);
};

}  // namespace Zorv::World::Areas::Spawners
