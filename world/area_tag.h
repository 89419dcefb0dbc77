#pragma once

#include <string>

#include "engine/core/object.h"

namespace Zorv::World::Areas {

class AreaSpawner;

// One kind of world content: how many of it the world starts with and which spawner makes
// it. Presences and spawners of this content carry the same key.
struct AreaTag {
    std::string key;
    int amount = 0;
    engine::Ref<AreaSpawner> spawner;  // set in the scene, or loaded from spawnerPath
    std::string spawnerPath;
    float spawnOffset = 0.0f;  // added to both spawn-ring radii by the round world
    bool disableReplacing = false;
    bool enabled = false;
};

}  // namespace Zorv::World::Areas
