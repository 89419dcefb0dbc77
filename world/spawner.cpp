#include "world/spawner.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace Zorv::Mechanics::Spawn {

engine::GameObject* Spawner::SpawnAndReturn(const engine::Template& source) {
    if (!source.valid()) return nullptr;
    engine::GameObject& object = engine::Instantiate(source, parent.Get());
    object.SetActive(true);
    OnSpawn.Invoke(&object);
    return &object;
}

}  // namespace Zorv::Mechanics::Spawn
