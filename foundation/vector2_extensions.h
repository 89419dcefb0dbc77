#pragma once

#include "engine/core/math.h"

class Vector2Extensions {
public:
    // Counter-clockwise by degrees.
    static engine::Vector2 Rotate(engine::Vector2 v, float degrees);
};

namespace Extensions::Engine {

class Vector2Extensions {
public:
    // A uniform float between x and y, both included.
    static float RandomInRange(engine::Vector2 vector2);
};

}  // namespace Extensions::Engine
