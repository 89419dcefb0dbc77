/*
 * Stores an open line of points and turns it into edge shapes for the body. SetPoints checks the
 * spacing only to count distinct points and stores the list whole; BuildShapes does the actual
 * skipping, so points() still returns the close ones.
 */
#include "engine/physics/edge_collider2d.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_internal.h"

namespace engine {

EdgeCollider2D::EdgeCollider2D() : points_{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

bool EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    int distinct = 0;
    Vector2 last{};
    for (Vector2 p : points) {
        if (!detail::IsSane(p)) {
            Log::WarningFormat(
                "EdgeCollider2D on '{0}': points refused (a point is not a finite number); the "
                "previous line is kept.",
                gameObject().name);
            return false;
        }
        // Spacing is measured from the last counted point, not the previous one: with steps of 0.6
        // spacings, the second point is passed over and the third, 1.2 away, counts.
        if (distinct == 0 || Vector2::Distance(p, last) >= kOutlinePointSpacing) {
            ++distinct;
            last = p;
        }
    }
    if (distinct < 2) {
        Log::WarningFormat(
            "EdgeCollider2D on '{0}': points refused (fewer than 2 distinct points); the previous "
            "line is kept.",
            gameObject().name);
        return false;
    }
    points_ = std::move(points);
    MarkShapeDirty();
    return true;
}

void EdgeCollider2D::BuildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const {
    bool started = false;
    Vector2 last{};
    for (Vector2 p : points_) {
        Vector2 local = p + offset();
        // last stays put on a skip, so the next edge starts at the last kept point and the line
        // has no gap.
        if (started && Vector2::Distance(local, last) < kOutlinePointSpacing) continue;
        if (started) shape_build::AddEdge(toBody, last, local, out);
        last = local;
        started = true;
    }
}

}  // namespace engine
