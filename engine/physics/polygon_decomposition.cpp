#include "engine/physics/polygon_decomposition.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {

// Relative size of a turn (sine of its angle) below which a vertex counts as straight.
constexpr float kStraightTolerance = 1e-4f;

float Orient(Vector2 a, Vector2 b, Vector2 c) {
    return Vector2::Cross(b - a, c - b);
}

bool IsFinite(Vector2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

std::vector<Vector2> DropClosePoints(std::span<const Vector2> outline) {
    std::vector<Vector2> kept;
    kept.reserve(outline.size());
    for (Vector2 p : outline) {
        if (kept.empty() || Vector2::Distance(p, kept.back()) >= kOutlinePointSpacing) kept.push_back(p);
    }
    while (kept.size() > 1 && Vector2::Distance(kept.back(), kept.front()) < kOutlinePointSpacing)
        kept.pop_back();
    return kept;
}

bool IsStraight(Vector2 prev, Vector2 at, Vector2 next) {
    Vector2 in = at - prev;
    Vector2 out = next - at;
    float scale = in.magnitude() * out.magnitude();
    return std::fabs(Vector2::Cross(in, out)) <= kStraightTolerance * scale;
}

// Removes vertices on a straight run (and zero-width spikes) until none is left.
void RemoveStraightVertices(std::vector<Vector2>& points) {
    bool changed = true;
    while (changed && points.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < points.size() && points.size() >= 3; ++i) {
            size_t n = points.size();
            if (IsStraight(points[(i + n - 1) % n], points[i], points[(i + 1) % n])) {
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                --i;
            }
        }
    }
}

bool OnSegment(Vector2 a, Vector2 b, Vector2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool SegmentsTouch(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    float o1 = Orient(a, b, c), o2 = Orient(a, b, d), o3 = Orient(c, d, a), o4 = Orient(c, d, b);
    if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0))) return true;
    return (o1 == 0 && OnSegment(a, b, c)) || (o2 == 0 && OnSegment(a, b, d)) ||
           (o3 == 0 && OnSegment(c, d, a)) || (o4 == 0 && OnSegment(c, d, b));
}

bool InTriangleOrOnEdge(Vector2 a, Vector2 b, Vector2 c, Vector2 p) {
    return Orient(a, b, p) >= 0 && Orient(b, c, p) >= 0 && Orient(c, a, p) >= 0;
}

using IndexPiece = std::vector<int>;

// Triangulates a simple counter-clockwise polygon; false when no ear can be found.
bool EarClip(const std::vector<Vector2>& p, std::vector<IndexPiece>& triangles) {
    std::vector<int> ring(p.size());
    std::iota(ring.begin(), ring.end(), 0);
    while (ring.size() > 3) {
        const size_t m = ring.size();
        bool clipped = false;
        for (size_t k = 0; k < m && !clipped; ++k) {
            int i0 = ring[(k + m - 1) % m], i1 = ring[k], i2 = ring[(k + 1) % m];
            if (Orient(p[i0], p[i1], p[i2]) <= 0) continue;
            bool blocked = false;
            for (int other : ring) {
                if (other == i0 || other == i1 || other == i2) continue;
                if (InTriangleOrOnEdge(p[i0], p[i1], p[i2], p[other])) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            triangles.push_back({i0, i1, i2});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
        }
        if (!clipped) return false;
    }
    if (Orient(p[ring[0]], p[ring[1]], p[ring[2]]) > 0) triangles.push_back({ring[0], ring[1], ring[2]});
    return true;
}

bool IsConvexWithin(const std::vector<Vector2>& p, const IndexPiece& piece) {
    const size_t n = piece.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = p[piece[(i + n - 1) % n]], b = p[piece[i]], c = p[piece[(i + 1) % n]];
        float scale = (b - a).magnitude() * (c - b).magnitude();
        if (Vector2::Cross(b - a, c - b) < -kStraightTolerance * scale) return false;
    }
    return true;
}

// Joins a and b along a shared edge (a has u->v, b has v->u); empty when they share none.
IndexPiece JoinAlongSharedEdge(const IndexPiece& a, const IndexPiece& b) {
    const size_t na = a.size(), nb = b.size();
    for (size_t i = 0; i < na; ++i) {
        int u = a[i], v = a[(i + 1) % na];
        for (size_t j = 0; j < nb; ++j) {
            if (b[j] != v || b[(j + 1) % nb] != u) continue;
            IndexPiece joined;
            for (size_t k = 0; k < na; ++k) joined.push_back(a[(i + 1 + k) % na]);  // v ... u
            for (size_t k = 2; k < nb; ++k) joined.push_back(b[(j + k) % nb]);      // after u, before v
            return joined;
        }
    }
    return {};
}

// Greedily merges neighbouring convex pieces while the union stays convex and small.
void MergePieces(const std::vector<Vector2>& p, std::vector<IndexPiece>& pieces) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                if (pieces[i].size() + pieces[j].size() - 2 > static_cast<size_t>(kMaxPieceVertices))
                    continue;
                IndexPiece joined = JoinAlongSharedEdge(pieces[i], pieces[j]);
                if (joined.empty() || !IsConvexWithin(p, joined)) continue;
                pieces[i] = std::move(joined);
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
        }
    }
}

// A convex polygon is cut into fans that share its first vertex.
std::vector<ConvexPiece> SplitConvex(const std::vector<Vector2>& p) {
    std::vector<ConvexPiece> pieces;
    const int n = static_cast<int>(p.size());
    if (n <= kMaxPieceVertices) {
        pieces.push_back(p);
        return pieces;
    }
    for (int start = 1; start < n - 1; start += kMaxPieceVertices - 2) {
        ConvexPiece piece{p[0]};
        for (int k = start; k < std::min(n, start + kMaxPieceVertices - 1); ++k) piece.push_back(p[k]);
        if (piece.size() >= 3) pieces.push_back(std::move(piece));
    }
    return pieces;
}

ConvexPiece ToPoints(const std::vector<Vector2>& p, const IndexPiece& piece) {
    ConvexPiece points;
    for (int i : piece) points.push_back(p[i]);
    RemoveStraightVertices(points);
    return points;
}

OutlineDecomposition Refuse(std::string problem) {
    OutlineDecomposition result;
    result.problem = std::move(problem);
    return result;
}

}  // namespace

float SignedArea(std::span<const Vector2> outline) {
    double twice = 0.0;
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = outline[i], b = outline[(i + 1) % n];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(twice * 0.5);
}

std::vector<Vector2> ConvexHull(std::vector<Vector2> points) {
    std::sort(points.begin(), points.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    std::vector<Vector2> hull(points.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Orient(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Orient(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
        hull[k++] = points[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

bool IsSelfIntersecting(std::span<const Vector2> outline) {
    const size_t n = outline.size();
    if (n < 4) return false;
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsTouch(outline[i], outline[(i + 1) % n], outline[j], outline[(j + 1) % n]))
                return true;
        }
    }
    return false;
}

bool IsConvex(std::span<const Vector2> ccwOutline) {
    const size_t n = ccwOutline.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i) {
        if (Orient(ccwOutline[(i + n - 1) % n], ccwOutline[i], ccwOutline[(i + 1) % n]) <= 0) return false;
    }
    return true;
}

bool PieceContains(std::span<const Vector2> ccwPiece, Vector2 point) {
    const size_t n = ccwPiece.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i) {
        if (Vector2::Cross(ccwPiece[(i + 1) % n] - ccwPiece[i], point - ccwPiece[i]) < 0) return false;
    }
    return true;
}

OutlineDecomposition DecomposeOutline(std::span<const Vector2> outline) {
    if (!std::all_of(outline.begin(), outline.end(), IsFinite))
        return Refuse("a point is not a finite number");
    std::vector<Vector2> points = DropClosePoints(outline);
    if (points.size() < 3) return Refuse("fewer than 3 distinct points");

    OutlineDecomposition result;
    if (IsSelfIntersecting(points)) {
        points = ConvexHull(std::move(points));
        result.usedHull = true;
        if (points.size() < 3) return Refuse("near-zero area");
    }
    float area = SignedArea(points);
    if (std::fabs(area) < kOutlineMinArea) return Refuse("near-zero area");
    if (area < 0) std::reverse(points.begin(), points.end());
    RemoveStraightVertices(points);
    if (points.size() < 3) return Refuse("near-zero area");

    if (IsConvex(points)) {
        result.pieces = SplitConvex(points);
        result.ok = true;
        return result;
    }
    std::vector<IndexPiece> triangles;
    if (!EarClip(points, triangles)) {
        // Rounding left no clean ear; the hull is the safe stand-in.
        result.usedHull = true;
        result.pieces = SplitConvex(ConvexHull(std::move(points)));
        result.ok = !result.pieces.empty();
        if (!result.ok) result.problem = "near-zero area";
        return result;
    }
    MergePieces(points, triangles);
    for (const IndexPiece& piece : triangles) {
        ConvexPiece converted = ToPoints(points, piece);
        if (converted.size() >= 3) result.pieces.push_back(std::move(converted));
    }
    result.ok = !result.pieces.empty();
    if (!result.ok) result.problem = "near-zero area";
    return result;
}

}  // namespace engine
