#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Zorv::Mechanics::Pools {
class Pool;
}

// Carries one scene object.
class EntitySignal : public engine::Event<engine::GameObject*> {};

namespace Zorv::Mechanics::Spawn {

// Makes scene objects from a template, or takes free ones from a pool, and announces each.
class Spawner : public engine::Component {
public:
    engine::Template original;
    engine::Ref<engine::Transform> parent;  // of instantiated objects; none for the scene root
    EntitySignal OnSpawn;
    engine::Ref<Pools::Pool> pool;  // when set, its free objects are used first
    bool onlyPoolSpawn = false;     // never instantiate

    // A free pooled object, else (unless onlyPoolSpawn) the original instantiated under
    // parent and activated; none when neither is to be had. OnSpawn hears of every object.
    engine::GameObject* SpawnAndReturn(const engine::Template& source);
    engine::GameObject* SpawnAndReturn() { return SpawnAndReturn(original); }
    virtual void Spawn() { Spawn(original); }
    virtual void Spawn(const engine::Template& source) { SpawnAndReturn(source); }

    // For OnSpawn: the object takes the original's world position, world rotation, world
    // scale (the original's scale carried through its own transform), or only that scale's
    // length along its own direction.
    void FollowOriginalWorldPosition(engine::GameObject* object) const;
    void FollowOriginalWorldRotation(engine::GameObject* object) const;
    void FollowOriginalWorldScale(engine::GameObject* object) const;
    void FollowOriginalWorldSize(engine::GameObject* object) const;

private:
    engine::Vector3 OriginalWorldScale() const;
};

}  // namespace Zorv::Mechanics::Spawn
