/*
 * Turns a closed outline into counter-clockwise convex pieces of limited size. DecomposeOutline
 * drops bad and crowded points, then takes the cheapest route that fits: a clearly convex outline
 * is only cut into fans, a self-touching one is replaced by its hull, and other concave ones are
 * cut into triangles that are merged back into larger convex pieces. The order matters, because
 * the area, convexity and ear tests rely on the outline being simple and, from the winding step
 * on, counter-clockwise. Failures end in Refuse or in Accept with no pieces, both of which set ok
 * to false and give a problem text.
 */
#include "engine/physics/polygon_decomposition.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {

// Relative size of a turn (sine of its angle) below which a vertex counts as straight.
constexpr float kStraightTolerance = 1e-4f;

// Twice the signed area of triangle abc: positive for a left turn at b, negative for a right turn,
// zero when straight. For (0,0), (1,0), (1,1) it is 1.
float Orient(Vector2 a, Vector2 b, Vector2 c) {
    return Vector2::Cross(b - a, c - b);
}

constexpr float kSpacingSquared = kOutlinePointSpacing * kOutlinePointSpacing;

bool IsFinite(Vector2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Each point is measured against the last one kept, not the last one read, so a run of tiny steps
// still moves on: at 0, 0.6 and 1.2 spacings, the first and third stay. The second loop treats the
// outline as closed and drops end points too near the first, such as a repeated starting point.
std::vector<Vector2> DropClosePoints(std::span<const Vector2> outline) {
    std::vector<Vector2> kept;
    kept.reserve(outline.size());
    for (Vector2 p : outline) {
        if (kept.empty() || (p - kept.back()).sqrMagnitude() >= kSpacingSquared) kept.push_back(p);
    }
    while (kept.size() > 1 && (kept.back() - kept.front()).sqrMagnitude() < kSpacingSquared) kept.pop_back();
    return kept;
}

// |in x out| <= tolerance |in| |out|, squared on both sides.
bool IsStraight(Vector2 prev, Vector2 at, Vector2 next) {
    // The sign of the turn and its direction play no part, so an edge that doubles straight back
    // also counts as straight, as does a vertex with a zero-length edge.
    Vector2 in = at - prev;
    Vector2 out = next - at;
    const float cross = Vector2::Cross(in, out);
    return cross * cross <= kStraightTolerance * kStraightTolerance * in.sqrMagnitude() * out.sqrMagnitude();
}

// Removes vertices on a straight run (and zero-width spikes) until none is left.
void RemoveStraightVertices(std::vector<Vector2>& points) {
    bool changed = true;
    // Removing a vertex changes the angles at its neighbours, including ones already checked, so
    // passes repeat until one removes nothing. Fewer than three points may be left, which callers
    // must check.
    while (changed && points.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < points.size() && points.size() >= 3; ++i) {
            size_t n = points.size();
            if (IsStraight(points[(i + n - 1) % n], points[i], points[(i + 1) % n])) {
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                // At index 0 this wraps round, and the loop's increment brings it back to 0, so
                // the vertex that moved into the gap is tested too.
                --i;
            }
        }
    }
}

// Every turn strictly the same way, none of them straight, and the edges turning once round:
// a convex simple outline, which needs neither the edge-pair test nor the straight-vertex pass.
// (A star drawn in one stroke turns the same way but twice round.)
bool IsCleanConvex(const std::vector<Vector2>& p) {
    const size_t n = p.size();
    if (n < 3) return false;
    // Splits directions into two half-turns, with +x in the upper one and -x in the lower, so each
    // direction belongs to exactly one.
    auto upper = [](Vector2 e) { return e.y > 0.0f || (e.y == 0.0f && e.x > 0.0f); };
    const float tolerance = kStraightTolerance * kStraightTolerance;
    bool left = false;
    int halfChanges = 0;
    Vector2 edge = p[0] - p[n - 1];
    for (size_t i = 0; i < n; ++i) {
        const Vector2 next = p[i + 1 < n ? i + 1 : 0] - p[i];
        const float turn = Vector2::Cross(edge, next);
        if (turn * turn <= tolerance * edge.sqrMagnitude() * next.sqrMagnitude()) return false;
        if (i == 0) left = turn > 0.0f;
        if ((turn > 0.0f) != left) return false;
        // One full turn crosses between the halves twice. A counter-clockwise square with edges
        // down, right, up, left changes at down-right and at up-left, giving 2; an outline that
        // winds twice gives 4.
        if (upper(edge) != upper(next)) ++halfChanges;
        edge = next;
    }
    return halfChanges == 2;
}

// Only a bounding box test, so it is meaningful only once p is known to lie on the line through a
// and b.
bool OnSegment(Vector2 a, Vector2 b, Vector2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// True for a proper crossing, where each segment's ends lie strictly on opposite sides of the
// other, and also for a mere touch or a collinear overlap, which the zero cases catch.
bool SegmentsTouch(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    float o1 = Orient(a, b, c), o2 = Orient(a, b, d), o3 = Orient(c, d, a), o4 = Orient(c, d, b);
    if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0))) return true;
    return (o1 == 0 && OnSegment(a, b, c)) || (o2 == 0 && OnSegment(a, b, d)) ||
           (o3 == 0 && OnSegment(c, d, a)) || (o4 == 0 && OnSegment(c, d, b));
}

// Needs abc counter-clockwise. Points on the border count as inside, so EarClip won't cut an ear
// whose new edge runs through another vertex.
bool InTriangleOrOnEdge(Vector2 a, Vector2 b, Vector2 c, Vector2 p) {
    return Orient(a, b, p) >= 0 && Orient(b, c, p) >= 0 && Orient(c, a, p) >= 0;
}

using IndexPiece = std::vector<int>;

// Triangulates a simple counter-clockwise polygon; false when no ear can be found.
bool EarClip(const std::vector<Vector2>& p, std::vector<IndexPiece>& triangles) {
    // The ring holds indices into p and loses one vertex per ear, so n vertices give at most n - 2
    // triangles. Working with indices lets MergePieces find shared edges by exact comparison.
    std::vector<int> ring(p.size());
    std::iota(ring.begin(), ring.end(), 0);
    while (ring.size() > 3) {
        const size_t m = ring.size();
        bool clipped = false;
        for (size_t k = 0; k < m && !clipped; ++k) {
            int i0 = ring[(k + m - 1) % m], i1 = ring[k], i2 = ring[(k + 1) % m];
            // A reflex or straight corner can't be an ear.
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
    // A last triangle without area is left out, yet the split still counts as a success.
    if (Orient(p[ring[0]], p[ring[1]], p[ring[2]]) > 0) triangles.push_back({ring[0], ring[1], ring[2]});
    return true;
}

// Unlike IsConvex, this lets straight and very slightly reflex corners pass, so that rounding does
// not prevent a merge; ToPoints later removes the straight ones.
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
    // Both pieces run counter-clockwise, so a shared edge appears in opposite directions. Joining
    // {0,1,2} and {0,2,3} finds 2->0 in the first and 0->2 in the second, and gives {0,1,2}
    // followed by 3.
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
                // The two ends of the shared edge are in both pieces but appear once in the union,
                // so two triangles make 3 + 3 - 2 = 4 vertices.
                if (pieces[i].size() + pieces[j].size() - 2 > static_cast<size_t>(kMaxPieceVertices))
                    continue;
                IndexPiece joined = JoinAlongSharedEdge(pieces[i], pieces[j]);
                if (joined.empty() || !IsConvexWithin(p, joined)) continue;
                pieces[i] = std::move(joined);
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                // Ends both loops and starts the search again, because the grown piece may now fit
                // with one that was passed over before.
                merged = true;
            }
        }
    }
}

// A convex polygon is cut into fans that share its first vertex, written over the pieces
// already there so that their storage serves again.
void SplitConvex(const std::vector<Vector2>& p, std::vector<ConvexPiece>& pieces) {
    const int n = static_cast<int>(p.size());
    if (n <= kMaxPieceVertices) {
        pieces.resize(1);
        pieces[0].assign(p.begin(), p.end());
        return;
    }
    size_t count = 0;
    // Stepping by two less than the limit makes neighbouring fans share a vertex, so no gap opens
    // between them. If the limit were 8, ten vertices would give 0,1..7 and then 0,7,8,9.
    for (int start = 1; start < n - 1; start += kMaxPieceVertices - 2) {
        const int end = std::min(n, start + kMaxPieceVertices - 1);
        if (end - start < 2) continue;
        if (pieces.size() <= count) pieces.emplace_back();
        ConvexPiece& piece = pieces[count++];
        piece.clear();
        piece.push_back(p[0]);
        piece.insert(piece.end(), p.begin() + start, p.begin() + end);
    }
    // Drops pieces left over from an earlier, larger result.
    pieces.resize(count);
}

ConvexPiece ToPoints(const std::vector<Vector2>& p, const IndexPiece& piece) {
    ConvexPiece points;
    for (int i : piece) points.push_back(p[i]);
    // A real corner of the outline can become straight within one piece, so the clean-up is
    // repeated for each piece.
    RemoveStraightVertices(points);
    return points;
}

void Refuse(OutlineDecomposition& into, const char* problem) {
    into.ok = false;
    into.problem = problem;
    into.pieces.clear();
}

void Accept(OutlineDecomposition& into) {
    into.ok = !into.pieces.empty();
    if (!into.ok) into.problem = "near-zero area";
}

}  // namespace

float SignedArea(std::span<const Vector2> outline) {
    // Sums in double because the products grow large far from the origin and mostly cancel. The
    // result is positive for a counter-clockwise outline.
    double twice = 0.0;
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = outline[i], b = outline[i + 1 < n ? i + 1 : 0];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(twice * 0.5);
}

std::vector<Vector2> ConvexHull(std::vector<Vector2> points) {
    // Sorts the points by x, then y, and builds the lower chain left to right and the upper chain
    // back again, popping any point that does not make a left turn. The result is
    // counter-clockwise without straight vertices.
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
    // The bound keeps the upper chain from popping the rightmost point, where the lower chain
    // ended.
    for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Orient(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
        hull[k++] = points[i - 1];
    }
    // The upper chain ends on the starting point again, so that repeat is cut off.
    hull.resize(k - 1);
    return hull;
}

bool IsSelfIntersecting(std::span<const Vector2> outline) {
    const size_t n = outline.size();
    if (n < 4) return false;
    for (size_t i = 0; i < n; ++i) {
        // Starts two edges on, because adjacent edges share an end point and would always count as
        // touching.
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsTouch(outline[i], outline[(i + 1) % n], outline[j], outline[(j + 1) % n]))
                return true;
        }
    }
    return false;
}

// Looks only at the turn of each corner, so the outline must already be known not to cross itself:
// a star drawn in one stroke would pass.
bool IsConvex(std::span<const Vector2> ccwOutline) {
    const size_t n = ccwOutline.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i) {
        if (Orient(ccwOutline[(i + n - 1) % n], ccwOutline[i], ccwOutline[(i + 1) % n]) <= 0) return false;
    }
    return true;
}

// The piece must be convex and counter-clockwise. A point on the border counts as inside.
bool PieceContains(std::span<const Vector2> ccwPiece, Vector2 point) {
    const size_t n = ccwPiece.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i) {
        if (Vector2::Cross(ccwPiece[(i + 1) % n] - ccwPiece[i], point - ccwPiece[i]) < 0) return false;
    }
    return true;
}

OutlineDecomposition DecomposeOutline(std::span<const Vector2> outline) {
    OutlineDecomposition result;
    DecomposeOutline(outline, result);
    return result;
}

void DecomposeOutline(std::span<const Vector2> outline, OutlineDecomposition& into) {
    // The old pieces are not cleared here, so that SplitConvex can reuse their storage; every way
    // out replaces or clears them.
    into.problem.clear();
    into.usedHull = false;
    if (!std::all_of(outline.begin(), outline.end(), IsFinite))
        return Refuse(into, "a point is not a finite number");
    std::vector<Vector2> points = DropClosePoints(outline);
    if (points.size() < 3) return Refuse(into, "fewer than 3 distinct points");

    if (IsCleanConvex(points)) {
        if (std::fabs(SignedArea(points)) < kOutlineMinArea) return Refuse(into, "near-zero area");
        // All turns go the same way here, so one corner tells the winding.
        if (Orient(points[0], points[1], points[2]) < 0) std::reverse(points.begin(), points.end());
        SplitConvex(points, into.pieces);
        return Accept(into);
    }
    // Must come before the area test, since the lobes of a crossed outline cancel out. The bow-tie
    // (0,0), (1,1), (1,0), (0,1) has signed area 0, but its hull is a square of area 1.
    if (IsSelfIntersecting(points)) {
        points = ConvexHull(std::move(points));
        into.usedHull = true;
        if (points.size() < 3) return Refuse(into, "near-zero area");
    }
    float area = SignedArea(points);
    if (std::fabs(area) < kOutlineMinArea) return Refuse(into, "near-zero area");
    // The ear test and the convexity test both read a left turn as convex, so a clockwise outline
    // is reversed first.
    if (area < 0) std::reverse(points.begin(), points.end());
    RemoveStraightVertices(points);
    if (points.size() < 3) return Refuse(into, "near-zero area");

    if (IsConvex(points)) {
        SplitConvex(points, into.pieces);
        return Accept(into);
    }
    std::vector<IndexPiece> triangles;
    if (!EarClip(points, triangles)) {
        // Rounding left no clean ear; the hull is the safe stand-in.
        into.usedHull = true;
        SplitConvex(ConvexHull(std::move(points)), into.pieces);
        return Accept(into);
    }
    MergePieces(points, triangles);
    into.pieces.clear();
    for (const IndexPiece& piece : triangles) {
        ConvexPiece converted = ToPoints(points, piece);
        // A sliver can shrink to two points in ToPoints and is skipped; if no piece is left,
        // Accept reports a near-zero area.
        if (converted.size() >= 3) into.pieces.push_back(std::move(converted));
    }
    Accept(into);
}

}  // namespace engine
