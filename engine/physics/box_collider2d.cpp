/*
 * Supplies a box's four corners to the shared polygon builder, and marks the shape for rebuilding
 * when an accepted size replaces the old one.
 */
#include "engine/physics/box_collider2d.h"

#include "engine/physics/physics_internal.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    if (!detail::IsSane(size) || size.x <= 0.0f || size.y <= 0.0f) {
        detail::LogRefused("BoxCollider2D", "size", *this, "both sides must be positive numbers");
        return;
    }
    size_ = size;
    MarkShapeDirty();
}

void BoxCollider2D::BuildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const {
    Vector2 h = size_ * 0.5f;
    Vector2 c = offset();
    // Counter-clockwise from the lower left: size (2, 1) at offset (0, 0) starts at (-1, -0.5).
    const Vector2 corners[4] = {
        {c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}};
    shape_build::AddPolygon(toBody, corners, 4, out);
}

}  // namespace engine
