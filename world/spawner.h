#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Carries one scene object.
class EntitySignal : public engine::Event<engine::GameObject*> {};

namespace Zorv::Mechanics::Spawn {

// Makes scene objects from a template and announces each one.
class Spawner : public engine::Component {
public:
    engine::Template original;
    engine::Ref<engine::Transform> parent;  // of instantiated objects; none for the scene root
    EntitySignal OnSpawn;

    // The original instantiated under parent and activated, or none when there is no original.
    engine::GameObject* SpawnAndReturn(const engine::Template& source);
    engine::GameObject* SpawnAndReturn() { return SpawnAndReturn(original); }
};

}  // namespace Zorv::Mechanics::Spawn
