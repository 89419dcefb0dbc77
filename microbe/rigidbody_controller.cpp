/*
 * Drives the object's Rigidbody2D from the stored velocity and angularVelocity, either by
 * overwriting the body's motion or by adding a force, impulse or torque to it. Each operation gets
 * the body through Body() and does nothing when there is none. The overloads without an argument
 * pass the stored angularVelocity to the ones that take a value.
 */
#include "microbe/rigidbody_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody2d.h"
#include "foundation/vector2_extensions.h"

namespace Zorv::Mechanics::Physics {

engine::Rigidbody2D* RigidbodyController::Body() {
    // The lookup repeats while the reference is empty, so a body added after the first call is
    // still found.
    if (!rigidbody) rigidbody = GetComponent<engine::Rigidbody2D>();
    return rigidbody.Get();
}

void RigidbodyController::ApplyVelocity() {
    if (engine::Rigidbody2D* body = Body()) body->SetVelocity(velocity);
}

void RigidbodyController::ApplyRelativeVelocity() {
    if (engine::Rigidbody2D* body = Body()) body->SetVelocity(transform().TransformDirection(velocity));
}

void RigidbodyController::ApplyRelativeForceByVelocity() {
    if (engine::Rigidbody2D* body = Body()) body->AddRelativeForce(velocity, engine::ForceMode2D::Impulse);
}

void RigidbodyController::ApplyForceByVelocity() {
    if (engine::Rigidbody2D* body = Body()) body->AddForce(velocity, engine::ForceMode2D::Force);
}

void RigidbodyController::ApplyTorque(float torque) {
    if (engine::Rigidbody2D* body = Body()) body->AddTorque(torque);
}

void RigidbodyController::ApplyTorque() {
    ApplyTorque(angularVelocity);
}

void RigidbodyController::ApplyAngularVelocity(float v) {
    if (engine::Rigidbody2D* body = Body()) body->SetAngularVelocity(v);
}

void RigidbodyController::ApplyAngularVelocity() {
    ApplyAngularVelocity(angularVelocity);
}

void RigidbodyController::ApplyVelocityRelativeToPoint(engine::Transform* point) {
    engine::Rigidbody2D* body = Body();
    if (!body || !point) return;
    // A velocity of (0, 3) lies along up and gives angle 0, so the body heads straight for the
    // point at speed 3.
    const float angle = engine::Vector2::SignedAngle(engine::Vector2::up(), velocity);
    const engine::Vector3 own = transform().position();
    const engine::Vector3 toward = point->position();
    const engine::Vector2 direction = engine::Vector2{toward.x - own.x, toward.y - own.y}.normalized();
    body->SetVelocity(Vector2Extensions::Rotate(direction, angle).normalized() * velocity.magnitude());
}

}  // namespace Zorv::Mechanics::Physics
