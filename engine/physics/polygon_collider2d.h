#pragma once

#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/physics/polygon_decomposition.h"

namespace engine {

// One or more closed outlines of any vertex count. Each outline is split into convex
// pieces when it is set; an outline that cannot make a shape (fewer than three distinct
// points, near-zero area) is refused with a log line and the previous one is kept.
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();

    int pathCount() const { return static_cast<int>(paths_.size()); }
    // New paths start empty; dropped paths take their pieces with them.
    void SetPathCount(int count);
    const std::vector<Vector2>& GetPath(int index) const;
    // False when the outline was refused.
    bool SetPath(int index, std::vector<Vector2> points);

    // Path 0.
    const std::vector<Vector2>& points() const { return GetPath(0); }
    bool SetPoints(std::vector<Vector2> points) { return SetPath(0, std::move(points)); }

    // The convex pieces of every path, in the collider's own space (offset applied).
    std::vector<ConvexPiece> pieces() const;

protected:
    void BuildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const override;

private:
    struct Path {
        std::vector<Vector2> points;
        std::vector<ConvexPiece> pieces;
    };
    std::vector<Path> paths_;
    OutlineDecomposition split_;  // the last split, kept for its storage
};

}  // namespace engine
