#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

struct DebugLine {
    Vector2 from;
    Vector2 to;
    Color color;
};

struct DebugCircle {
    Vector2 center;
    float radius = 0.0f;
    Color color;
};

// World-space shapes drawn over the world (under the UI) while debug drawing is on.
struct DebugShapes {
    std::vector<DebugLine> lines;
    std::vector<DebugCircle> circles;
    void Clear() {
        lines.clear();
        circles.clear();
    }
    bool empty() const { return lines.empty() && circles.empty(); }
};

// Shapes for the next drawn frame of the current run; ignored while debug drawing is off.
class DebugDraw {
public:
    static void Line(Vector2 from, Vector2 to, Color color = Color::green());
    static void Circle(Vector2 center, float radius, Color color = Color::green());
    static bool enabled();
    static void SetEnabled(bool enabled);
};

}  // namespace engine
