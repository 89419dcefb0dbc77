/*
 * Each path keeps its outline beside the convex pieces cut from it, so the pieces are worked out
 * once, when the outline is set, and building shapes only reads them. A new outline is first split
 * into split_, and the path changes only if that succeeds, so a refusal leaves both its points and
 * its pieces as they were. The offset is never stored in the pieces but added each time they are
 * read.
 */
#include "engine/physics/polygon_collider2d.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_internal.h"

namespace engine {

namespace {
// GetPath returns a reference, so a bad index needs an empty outline that outlives the call.
const std::vector<Vector2> kNoPath;
}

// One empty path exists from the start, so SetPoints, which writes path 0, works without a call to
// SetPathCount.
PolygonCollider2D::PolygonCollider2D() : paths_(1) {}

void PolygonCollider2D::SetPathCount(int count) {
    if (count < 0) {
        detail::LogRefused("PolygonCollider2D", "pathCount", *this, "it cannot be negative");
        return;
    }
    paths_.resize(static_cast<size_t>(count));
    MarkShapeDirty();
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount()) return kNoPath;
    return paths_[static_cast<size_t>(index)].points;
}

bool PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0 || index >= pathCount()) {
        Log::ErrorFormat("PolygonCollider2D on '{0}': there is no path {1} (it has {2}).", gameObject().name,
                         index, pathCount());
        return false;
    }
    DecomposeOutline(points, split_);
    if (!split_.ok) {
        Log::WarningFormat("PolygonCollider2D on '{0}': path {1} refused ({2}); the previous shape is kept.",
                           gameObject().name, index, split_.problem);
        return false;
    }
    // The outline is stored as it was given, even where the split dropped points or used the hull.
    Path& path = paths_[static_cast<size_t>(index)];
    path.points = std::move(points);
    // The pieces replaced keep their storage for the next outline.
    path.pieces.swap(split_.pieces);
    MarkShapeDirty();
    return true;
}

std::vector<ConvexPiece> PolygonCollider2D::pieces() const {
    std::vector<ConvexPiece> all;
    for (const Path& path : paths_) {
        for (ConvexPiece piece : path.pieces) {
            for (Vector2& p : piece) p += offset();
            all.push_back(std::move(piece));
        }
    }
    return all;
}

void PolygonCollider2D::BuildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const {
    Vector2 moved[kMaxPieceVertices];
    for (const Path& path : paths_) {
        for (const ConvexPiece& piece : path.pieces) {
            // The scratch array holds kMaxPieceVertices points, so the count is capped before
            // copying.
            int count = std::min(static_cast<int>(piece.size()), kMaxPieceVertices);
            for (int i = 0; i < count; ++i) moved[i] = piece[static_cast<size_t>(i)] + offset();
            shape_build::AddPolygon(toBody, moved, count, out);
        }
    }
}

}  // namespace engine
