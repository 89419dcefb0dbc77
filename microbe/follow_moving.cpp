/*
 * Moves an object by a share of another's motion in each physics step. FollowMovingTarget keeps
 * the difference between its last two positions; FollowMoving gets it through Meter and scales
 * each axis by parallax, so a step of 0.2 at 0.5 moves it 0.1.
 */
#include "microbe/follow_moving.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

void FollowMovingTarget::Start() {
    // Keeps the first step from being measured from an unrelated position.
    lastPosition = transform().position();
}

void FollowMovingTarget::FixedUpdate() {
    const engine::Vector2 position = transform().position();
    moving = position - lastPosition;
    lastPosition = position;
}

void FollowMoving::Start() {
    Meter();
}

void FollowMoving::FixedUpdate() {
    FollowMovingTarget* meter = Meter();
    if (!meter) return;
    const engine::Vector2 moved = meter->Moving();
    transform().Translate({parallax.x * moved.x, parallax.y * moved.y, 0.0f});
}

FollowMovingTarget* FollowMoving::Meter() {
    engine::Transform* followed = target.Get();
    if (!followed) return nullptr;
    FollowMovingTarget* meter = targetComponent.Get();
    // A target changed after the start is measured by its own meter.
    if (meter && &meter->transform() == followed) return meter;
    meter = followed->gameObject().GetComponent<FollowMovingTarget>();
    // An existing meter is reused, so several followers can share one.
    if (!meter) meter = &followed->gameObject().AddComponent<FollowMovingTarget>();
    targetComponent = meter;
    return meter;
}
