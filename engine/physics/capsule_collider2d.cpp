/*
 * Builds a capsule in body space from a box and two discs, or from one disc when the straight part
 * is too short to matter. Setters only store values and mark the shape dirty.
 */
#include "engine/physics/capsule_collider2d.h"

#include "engine/physics/physics_internal.h"

namespace engine {

void CapsuleCollider2D::SetSize(Vector2 size) {
    if (!detail::IsSane(size) || size.x <= 0.0f || size.y <= 0.0f) {
        detail::LogRefused("CapsuleCollider2D", "size", *this, "both sides must be positive numbers");
        return;
    }
    size_ = size;
    MarkShapeDirty();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    MarkShapeDirty();
}

void CapsuleCollider2D::BuildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const {
    const bool vertical = direction_ == CapsuleDirection2D::Vertical;
    // The size is scaled along the capsule's own axes; the ends stay round in body space.
    const Vector2 along = toBody.MultiplyVector(vertical ? Vector2{0.0f, 1.0f} : Vector2{1.0f, 0.0f});
    const Vector2 across = toBody.MultiplyVector(vertical ? Vector2{1.0f, 0.0f} : Vector2{0.0f, 1.0f});
    const float length = (vertical ? size_.y : size_.x) * along.magnitude();
    const float radius = 0.5f * (vertical ? size_.x : size_.y) * across.magnitude();
    // Half the distance between the disc centres. Unscaled, size (0.5, 1) upright gives length 1,
    // radius 0.25 and 0.25 here; size (1, 0.5) upright gives -0.25 and becomes a single disc of
    // radius 0.5.
    const float halfSpan = 0.5f * length - radius;
    const Vector2 center = toBody.MultiplyPoint(offset());
    if (halfSpan < 0.005f * radius || halfSpan < 0.5f * kOutlinePointSpacing) {
        shape_build::AddCircle(Affine2{}, center, radius, 1.0f, out);
        return;
    }
    const Vector2 axis = along.normalized();
    const Vector2 end1 = center + axis * halfSpan;
    const Vector2 end2 = center - axis * halfSpan;
    // Taken perpendicular to the axis, not from `across`, so the box stays rectangular even when
    // the map skews.
    const Vector2 side = Vector2::Perpendicular(axis) * radius;
    const Vector2 box[4] = {end1 - side, end2 - side, end2 + side, end1 + side};
    // The points are already in body space, so the map must not be applied again.
    shape_build::AddPolygon(Affine2{}, box, 4, out);
    // Half of each disc lies inside the box; the other half is the round end.
    shape_build::AddCircle(Affine2{}, end1, radius, 0.5f, out);
    shape_build::AddCircle(Affine2{}, end2, radius, 0.5f, out);
}

}  // namespace engine
