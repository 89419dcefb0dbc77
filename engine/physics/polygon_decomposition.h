#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Outline points closer than this to their predecessor are dropped.
inline constexpr float kOutlinePointSpacing = 0.01f;
// Outlines whose area is below this are refused.
inline constexpr float kOutlineMinArea = 1e-4f;
// The most vertices one convex piece may have (the physics library's limit).
inline constexpr int kMaxPieceVertices = 8;

using ConvexPiece = std::vector<Vector2>;  // counter-clockwise, strictly convex

struct OutlineDecomposition {
    bool ok = false;
    std::string problem;    // why the outline was refused, when !ok
    bool usedHull = false;  // the outline crossed itself and its convex hull stands in
    std::vector<ConvexPiece> pieces;
};

// Splits a closed outline (either winding) into convex pieces of at most
// kMaxPieceVertices that together cover it.
OutlineDecomposition DecomposeOutline(std::span<const Vector2> outline);
// The same into a decomposition whose pieces' storage is used again: for outlines that are
// set every frame.
void DecomposeOutline(std::span<const Vector2> outline, OutlineDecomposition& into);

// Positive for counter-clockwise outlines.
float SignedArea(std::span<const Vector2> outline);
// Counter-clockwise hull without collinear points.
std::vector<Vector2> ConvexHull(std::vector<Vector2> points);
bool IsSelfIntersecting(std::span<const Vector2> outline);
bool IsConvex(std::span<const Vector2> ccwOutline);
bool PieceContains(std::span<const Vector2> ccwPiece, Vector2 point);

}  // namespace engine
