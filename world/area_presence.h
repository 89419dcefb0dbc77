#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace Zorv::Mechanics::Pools {
class PoolObject;
}

namespace Zorv::World::Areas {

class ActiveArea;
class AreaWorld;

// Registers its object with the world under a tag key and weight, and asks for a replacement
// when the object is destroyed during a live scene. It is registered from its arrival (its
// first frame, or the moment its spawner placed it) until it is destroyed or, for a pooled
// object, until the object goes back to its pool; a pulled object arrives again.
class AreaPresence : public engine::Component {
public:
    std::string key = "Player";
    int weight = 1;           // how much the object fills its cell
    bool destroyOnly = true;  // when terminated, destroy (or pool) rather than move
    bool replaceAfterDestruction = true;
    // The object it stands for (moved, switched on and off, destroyed): by default the parent
    // of its own object, or its own object at the root.
    engine::Ref<engine::GameObject> self;
    float destroyOffset = 30.0f;  // how far the object may leave the world's bounds
    float maxLifeTime = 30.0f;    // seconds after arriving during which a termination moves it
    bool alwaysActive = false;
    bool autoRegister = true;
    engine::Ref<Mechanics::Pools::PoolObject> selfPoolObject;

    void Register();
    void UnRegister();
    // A replacement of the same tag, while registered and when neither the presence nor its
    // tag refuses one.
    void CheckReplace();
    // What the world's sweeps do with a presence out of bounds: a young presence that may move
    // is moved; any other goes back to its pool or is destroyed.
    void Terminate();
    // Removes the presence alone, leaving its object.
    void TerminatePresenceOnly();
    // Switches the object on within radius of the active area (or always), off beyond it.
    void CheckActive(const ActiveArea& activeArea, float radius);

    bool IsRegistered() const { return registered; }
    float SpawnTime() const { return spawnTime; }
    engine::Vector2 Position() const;

    // The presence's start: its object, its registration, the active area and its spawn time.
    // Runs once per arrival; the world calls it when a tag spawner has placed the object.
    void Arrive();

    void Start() override;
    void OnDestroy() override;

private:
    // The object went back to its pool: it leaves the world until it is placed again.
    void OnPoolPush();
    void ListenToPool();
    void LeaveActiveArea();

    float spawnTime = 0.0f;
    bool registered = false;
    bool arrived = false;
    engine::Ref<AreaWorld> world;  // the one it registered with
    engine::Ref<Mechanics::Pools::PoolObject> heardPool;
    engine::ListenerId pushListener = 0;
};

}  // namespace Zorv::World::Areas
