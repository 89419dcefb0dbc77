#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace Zorv::World {

// Marks where things come from: a list of origin objects, read by whoever needs them.
class Spawn : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> origins;
};

}  // namespace Zorv::World
