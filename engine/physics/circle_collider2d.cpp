/*
 * Describes a disc to the physics step as one circle shape of full mass weight, refusing a radius
 * that is not positive and keeping the previous one.
 */
#include "engine/physics/circle_collider2d.h"

#include "engine/physics/physics_internal.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    if (!detail::IsSane(radius) || radius <= 0.0f) {
        detail::LogRefused("CircleCollider2D", "radius", *this, "it must be a positive number");
        return;
    }
    radius_ = radius;
    MarkShapeDirty();
}

void CircleCollider2D::BuildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const {
    shape_build::AddCircle(toBody, offset(), radius_, 1.0f, out);
}

}  // namespace engine
