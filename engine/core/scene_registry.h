/*
 * Ties a build index to a scene's name and its builder.
 */
#pragma once

#include <string>

#include "engine/core/scene.h"

namespace engine {

struct SceneEntry {
    int buildIndex;
    std::string name;
    SceneBuilder build;
};

const SceneEntry* FindSceneEntry(int buildIndex);

}  // namespace engine
