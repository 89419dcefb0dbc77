/*
 * Rewrites the rotation each frame from the current offset to the target, carrying nothing over;
 * without a target the last rotation stays.
 */
#include "microbe/look_at.h"

#include <cmath>

#include "engine/core/transform.h"

void LookAt::Update() {
    const engine::Transform* followed = target.Get();
    if (!followed) return;
    const engine::Vector3 to = followed->position();
    const engine::Vector3 from = transform().position();
    const float dx = (to.x - from.x) * multiplicity.x;
    const float dy = (to.y - from.y) * multiplicity.y;
    transform().SetRotation(std::atan2(dx, dy) * engine::Mathf::Rad2Deg);
}
