/*
 * Turns a spawn request into a placed object: the Spawn overloads narrow it to one original,
 * SpawnRoutine waits its turn, SpawnObject takes from the pool or instantiates, and OnSpawn
 * announces the result. The pending routines share currentSpawnTimeOut; each queued one adds its
 * part on joining and takes it back on leaving.
 */
#include "world/area_spawner.h"

#include "engine/core/format.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "world/pool.h"

namespace Zorv::World::Areas {

void AreaSpawner::Init() {
    if (Mechanics::Pools::Pool* own = pool.Get()) own->Init(parent.Get(), key);
}

void AreaSpawner::SpawnRandom(engine::Vector3 position) {
    if (originals.empty()) {
        engine::Log::WarningFormat("The {0} spawner has no originals", key);
        return;
    }
    Spawn(engine::Random::Range(0, static_cast<int>(originals.size())), position);
}

void AreaSpawner::Spawn(int index, engine::Vector3 position) {
    if (index < 0 || index >= static_cast<int>(originals.size())) {
        engine::Log::WarningFormat("The {0} spawner has no original {1}", key, index);
        return;
    }
    Spawn(originals[static_cast<size_t>(index)], position);
}

void AreaSpawner::Spawn(const engine::Template& original, engine::Vector3 position) {
    StartCoroutine(SpawnRoutine(original, position));
}

// Both arguments are taken by value because the routine may outlast the caller's own copies.
engine::Routine AreaSpawner::SpawnRoutine(engine::Template original, engine::Vector3 position) {
    // Whether this request joined the queue, so it leaves it whatever the switch says by then.
    const bool queued = enableTimeOut;
    if (queued) {
        // With spawnTimeOut at 0.5, three requests made together wait 0.5, 1.0 and 1.5 seconds.
        currentSpawnTimeOut += spawnTimeOut;
        co_await engine::WaitForSeconds(currentSpawnTimeOut);
    }
    engine::GameObject* object = SpawnObject(original, position);
    // Given back before the null check, so a failed spawn does not lengthen later waits.
    if (queued) currentSpawnTimeOut -= spawnTimeOut;
    if (!object) co_return;
    engine::Transform& placed = object->transform();
    placed.SetParent(parent.Get());
    placed.SetEulerAngles({});
    placed.SetPosition(position);
    if (randomizeZRotation) placed.Rotate(engine::Random::Range(-180.0f, 180.0f));
    OnSpawn.Invoke(object, key);
}

engine::GameObject* AreaSpawner::SpawnObject(const engine::Template& original, engine::Vector3 position) {
    if (Mechanics::Pools::Pool* own = pool.Get()) {
        // A pooled object skips the naming and forced activation below, and the original is not
        // looked at.
        if (Mechanics::Pools::PoolObject* pooled = own->GetRandom()) return &pooled->gameObject();
    }
    if (!original.valid()) return nullptr;
    engine::GameObject& made = engine::Instantiate(original, position, 0.0f);
    if (forceActivate) made.SetActive(true);
    made.name = engine::Format("{0}[{1}]", original.name(), ++id);
    return &made;
}

// Routines stop with their object; the spawns they had queued no longer wait.
void AreaSpawner::OnDisable() {
    // The reset fits only when the object itself is inactive. If just the component is disabled,
    // its routines may go on and will subtract their own parts.
    if (!gameObject().activeInHierarchy()) currentSpawnTimeOut = 0.0f;
}

}  // namespace Zorv::World::Areas
