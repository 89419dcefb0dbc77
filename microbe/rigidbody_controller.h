#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace Zorv::Mechanics::Physics {

// Sets or pushes the velocity and spin of the body on its object from stored values; the
// operations are bound to signals.
class RigidbodyController : public engine::Component {
public:
    engine::Vector2 velocity;
    float angularVelocity = 0.0f;

    void ApplyVelocity();
    // velocity, turned from the object's axes into the world's.
    void ApplyRelativeVelocity();
    // velocity as an impulse in the body's own axes.
    void ApplyRelativeForceByVelocity();
    // velocity as a force in world axes.
    void ApplyForceByVelocity();
    void ApplyTorque(float torque);
    void ApplyTorque();
    void ApplyAngularVelocity(float v);
    void ApplyAngularVelocity();
    // A velocity as long as velocity, at velocity's angle from the world's up axis, measured
    // from the direction toward point.
    void ApplyVelocityRelativeToPoint(engine::Transform* point);

private:
    engine::Rigidbody2D* Body();

    engine::Ref<engine::Rigidbody2D> rigidbody;
};

}  // namespace Zorv::Mechanics::Physics
