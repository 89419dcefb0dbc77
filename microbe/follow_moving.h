#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

// Measures how far its object moved in the last physics step, for the followers that copy
// a share of that motion.
class FollowMovingTarget : public engine::Component {
public:
    engine::Vector2 lastPosition;
    engine::Vector2 moving;

    engine::Vector2 Moving() const { return moving; }

    void Start() override;
    void FixedUpdate() override;
};

// Parallax: every physics step its object moves by a share of its target's motion.
class FollowMoving : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<FollowMovingTarget> targetComponent;
    engine::Vector2 parallax;

    void Start() override;
    void FixedUpdate() override;

private:
    // The target's motion meter, added to the target when it has none.
    FollowMovingTarget* Meter();
};
