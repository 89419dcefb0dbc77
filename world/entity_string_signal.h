#pragma once

#include <string>

#include "engine/core/event.h"

namespace engine {
class GameObject;
}

namespace Zorv::World::Areas {

// A scene object and a string: a tag spawner's object and its tag key.
class EntityStringSignal : public engine::Event<engine::GameObject*, std::string> {};

}  // namespace Zorv::World::Areas
