/*
 * Closes a share of the gap to the target in each physics step, the share being fixedDeltaTime
 * times speed: 0.02 s at speed 10 covers 0.2 of what remains.
 */
#include "microbe/following_target.h"

#include "engine/core/transform.h"
#include "engine/time/time.h"

void FollowingTarget::FixedUpdate() {
    engine::Transform* followed = target.Get();
    if (!followed) return;
    engine::Transform& own = transform();
    const float t = engine::Time::fixedDeltaTime() * speed;
    const engine::Vector3 destination =
        local ? followed->TransformPoint(offset) : followed->position() + offset;
    if (local && followRotation) {
        const engine::Vector2 wanted = followed->TransformDirection(rotationOffset);
        own.SetUp(engine::Vector2::Lerp(own.up(), wanted, t));
    }
    // A negative speed skips the easing and puts the object right at the destination.
    own.SetPosition(t >= 0.0f ? engine::Vector3::Lerp(own.position(), destination, t) : destination);
}
