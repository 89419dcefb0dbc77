#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

// Turns about the depth axis every frame by atan2(dx * multiplicity.x, dy * multiplicity.y)
// degrees, dx and dy leading to the target: 0 for a target above, +90 (facing left) for
// one on the right.
class LookAt : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Vector2 multiplicity{1.0f, 1.0f};

    void Update() override;
};
