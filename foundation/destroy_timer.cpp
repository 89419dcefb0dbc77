/*
 * Schedules its object's removal through the engine's delayed Destroy instead of counting time
 * itself.
 */
#include "foundation/destroy_timer.h"

#include "engine/core/runtime.h"

void DestroyTimer::DestroySelf(float time) {
    engine::Destroy(gameObject(), time);
}

void DestroyTimer::Start() {
    if (destroyTimer >= 0.0f) DestroySelf(destroyTimer);
}
