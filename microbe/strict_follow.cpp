/*
 * Places its object exactly on the target; while there is no target, the object stays where it is.
 */
#include "microbe/strict_follow.h"

#include "engine/core/transform.h"

void StrictFollow::SetTarget(engine::Transform* value) {
    target = value;
    Follow();
}

void StrictFollow::Follow() {
    const engine::Transform* followed = target.Get();
    if (!followed) return;
    transform().SetPosition(followed->position());
    transform().SetRotation(followed->rotation());
}
