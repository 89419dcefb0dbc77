#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

// Copies its target's position and rotation every frame.
class StrictFollow : public engine::Component {
public:
    engine::Ref<engine::Transform> target;

    engine::Transform* Target() const { return target.Get(); }
    // Follows the new target at once.
    void SetTarget(engine::Transform* value);

    void Update() override { Follow(); }

private:
    void Follow();
};
