#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Fill origins by method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial90 the corner 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right;
// Radial180 the edge 0 bottom, 1 left, 2 top, 3 right; Radial360 the start direction
// 0 down, 1 right, 2 up, 3 left.
//
// The filled part of the unit square (x and y in 0..1, y up) as a convex polygon whose
// first point is a good fan centre; empty when nothing is filled.
std::vector<Vector2> FillPolygon(FillMethod method, int origin, bool clockwise, float amount);

}  // namespace engine
