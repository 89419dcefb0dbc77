#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/time/routine.h"
#include "world/entity_string_signal.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Zorv::Mechanics::Pools {
class Pool;
}

namespace Zorv::World::Areas {

// Spawns the objects of one area tag. With the time-out on, requests queue up: each waits
// one spawnTimeOut more than the spawns still pending, so they come spawnTimeOut apart.
class AreaSpawner : public engine::Component {
public:
    std::string key = "Player";  // the tag key, passed on with OnSpawn
    std::vector<engine::Template> originals;
    engine::Ref<engine::Transform> parent;
    bool randomizeZRotation = false;
    bool enableTimeOut = false;
    EntityStringSignal OnSpawn;
    float spawnTimeOut = 0.5f;
    bool forceActivate = false;
    engine::Ref<Mechanics::Pools::Pool> pool;

    // Fills the pool, when there is one.
    virtual void Init();
    void SpawnRandom(engine::Vector3 position);
    void Spawn(int index, engine::Vector3 position);
    void Spawn(const engine::Template& original, engine::Vector3 position);
    // A free pooled object as it is, else a new instance named after the original and its
    // number; none without either.
    virtual engine::GameObject* SpawnObject(const engine::Template& original, engine::Vector3 position);

    // The wait still ahead of the pending spawns.
    float CurrentSpawnTimeOut() const { return currentSpawnTimeOut; }

    void OnDisable() override;

private:
    engine::Routine SpawnRoutine(engine::Template original, engine::Vector3 position);

    int id = 0;
    float currentSpawnTimeOut = 0.0f;
};

}  // namespace Zorv::World::Areas
