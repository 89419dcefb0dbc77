#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

// Eases its object toward a target every physics step, with an offset in world space or,
// in the local mode, in the target's space (optionally turning with it too).
class FollowingTarget : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    bool local = false;
    bool followRotation = false;
    float speed = 2.0f;
    engine::Vector3 offset;
    engine::Vector3 rotationOffset;

    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    engine::Vector3 Offset() const { return offset; }
    void SetOffset(engine::Vector3 value) { offset = value; }
    engine::Vector3 RotationOffset() const { return rotationOffset; }
    void SetRotationOffset(engine::Vector3 value) { rotationOffset = value; }

    void FixedUpdate() override;
};
