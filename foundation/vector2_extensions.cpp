/*
 * Small helpers that rotate a vector and draw a random number from a range held in one.
 */
#include "foundation/vector2_extensions.h"

#include <cmath>

#include "engine/core/random.h"

engine::Vector2 Vector2Extensions::Rotate(engine::Vector2 v, float degrees) {
    float r = degrees * engine::Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    // The standard rotation matrix: (1, 0) turned by 90 degrees gives about (0, 1).
    return {c * v.x - s * v.y, c * v.y + s * v.x};
}

namespace Extensions::Engine {

float Vector2Extensions::RandomInRange(engine::Vector2 vector2) {
    return engine::Random::Range(vector2.x, vector2.y);
}

}  // namespace Extensions::Engine
