#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "world/spawner.h"

namespace Zorv::Mechanics::Spawn {

// Puts its object back where it was snapshot and announces it.
class Respawner : public engine::Component {
public:
    float respawnDelay = 1.0f;  // not read: callers give their delay
    bool snapshotOnStart = false;
    EntitySignal OnRespawn;

    void Snapshot();
    void Respawn();
    void Respawn(float delay) { Invoke("Respawn", delay); }

    void Start() override;
    const engine::MethodTable* Methods() const override;

private:
    engine::Vector2 startPos;
};

}  // namespace Zorv::Mechanics::Spawn
