/*
 * Runs one coroutine that spawns on a timer. Activate stops the previous run before starting
 * another, and the coroutine itself clears the active flag when its cycles run out.
 */
#include "world/periodical_spawner.h"

namespace Zorv::Mechanics::Spawn {

void PeriodicalSpawner::Start() {
    if (activateOnStart) Activate();
}

void PeriodicalSpawner::Activate() {
    if (Active() && !reActivateIfIsActive) return;
    StopCoroutine(routine);
    routine = StartCoroutine(Spawning());
}

void PeriodicalSpawner::Deactivate() {
    StopCoroutine(routine);
    active = false;
}

engine::Routine PeriodicalSpawner::Spawning() {
    active = true;
    // With cycles 2, delay 1 and repeatingTime 3, spawns come at 1 and 4 seconds and the spawner
    // turns inactive at 7.
    int remaining = cycles;
    co_await engine::WaitForSeconds(delay);
    for (;;) {
        if (remaining == -1) {
            Spawn();
        } else if (remaining <= 0) {
            active = false;
            co_return;
        } else {
            Spawn();
            --remaining;
        }
        co_await engine::WaitForSeconds(repeatingTime);
    }
}

}  // namespace Zorv::Mechanics::Spawn
