#pragma once

#include "engine/time/routine.h"
#include "world/spawner.h"

namespace Zorv::Mechanics::Spawn {

// Spawns cycles times (endlessly at -1): first after delay, then every repeatingTime, and
// turns inactive one repeatingTime after its last spawn.
class PeriodicalSpawner : public Spawner {
public:
    int cycles = -1;
    float delay = 0.0f;
    float repeatingTime = 1.0f;
    bool activateOnStart = false;
    bool reActivateIfIsActive = false;

    // A routine stopped with its object leaves the spawner inactive.
    bool Active() const { return active && routine.IsRunning(); }
    // Starts the routine afresh, unless it runs and reActivateIfIsActive is off.
    void Activate();
    void Deactivate();

    void Start() override;

private:
    engine::Routine Spawning();

    engine::RoutineHandle routine;
    bool active = false;
};

}  // namespace Zorv::Mechanics::Spawn
