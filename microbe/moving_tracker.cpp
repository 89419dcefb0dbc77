/*
 * Measures per-frame displacement: Start records the position as the baseline, and Update
 * subtracts it before storing the new one.
 */
#include "microbe/moving_tracker.h"

#include "engine/core/transform.h"

namespace Zorv::Mechanics {

void MovingTracker::Start() {
    lastPosition = transform().position();
}

void MovingTracker::Update() {
    const engine::Vector2 position = transform().position();
    moving = position - lastPosition;
    lastPosition = position;
}

}  // namespace Zorv::Mechanics
