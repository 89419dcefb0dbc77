#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/shared_records.h"

namespace engine {
class PolygonCollider2D;
class Transform;
}  // namespace engine

class MicrobeMotion;

// Gives the polygon collider on its object the outline of a ring of points (the side bones
// of a soft body), each moved radiusOffset against its own right axis, without the points
// where the outline turns by less than optimizeAngle. With disable set it builds the outline
// on its first frame and then switches itself off; cleared, it follows the points every frame.
class PolygonColliderByPoints : public engine::Component {
public:
    engine::Ref<MicrobeMotion> usedJellyMotionSides;
    // Children of this object, in ring order; the soft body's side bones when it is set.
    std::vector<engine::Ref<engine::Transform>> pointsObjects;
    float radiusOffset = 0.5f;
    float optimizeAngle = 5.0f;  // degrees
    bool disable = true;
    std::vector<engine::Vector2> points;  // the last outline given to the collider
    engine::Ref<engine::PolygonCollider2D> collider;

    // The reduced outline in this object's space, also kept in points. The reduction stops
    // at three points.
    const std::vector<engine::Vector2>& GetPoints();

    void Start() override;
    void Update() override;

private:
    struct Axis {
        float rotation = 0.0f;  // the local rotation it was worked out for
        engine::Vector2 right;
        bool known = false;
    };
    std::vector<Vector2Float> ring;  // reused from frame to frame
    std::vector<Axis> axes;          // one per point object
};
