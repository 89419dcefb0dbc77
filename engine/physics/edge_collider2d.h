#pragma once

#include <vector>

#include "engine/physics/collider2d.h"

namespace engine {

// An open line of segments through its points; it has no inside and no mass.
class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D();

    const std::vector<Vector2>& points() const { return points_; }
    // Points closer than kOutlinePointSpacing to the previous one are skipped; a line of
    // fewer than two distinct points is refused with a log line and the previous one kept.
    bool SetPoints(std::vector<Vector2> points);

protected:
    void BuildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const override;

private:
    std::vector<Vector2> points_;
};

}  // namespace engine
