/*
 * Saves the object's position and later moves it back there, signalling after the move.
 */
#include "world/respawner.h"

#include "engine/core/game_object.h"
#include "engine/core/method_table.h"
#include "engine/core/transform.h"

namespace Zorv::Mechanics::Spawn {

const engine::MethodTable* Respawner::Methods() const {
    // The cast picks the overload without a parameter, the one the delayed Respawn invokes by
    // name.
    static const engine::MethodTable table = engine::MethodTable::Of<Respawner>({
        {"Respawn", static_cast<void (Respawner::*)()>(&Respawner::Respawn)},
    });
    return &table;
}

void Respawner::Start() {
    if (snapshotOnStart) Snapshot();
}

void Respawner::Snapshot() {
    startPos = transform().position();
}

void Respawner::Respawn() {
    // Only x and y are saved, so z is 0 after a respawn whatever it was before.
    transform().SetPosition({startPos.x, startPos.y, 0.0f});
    OnRespawn.Invoke(&gameObject());
}

}  // namespace Zorv::Mechanics::Spawn
