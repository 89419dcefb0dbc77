#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

namespace detail {
struct BodyState;
struct PhysicsAccess;
}  // namespace detail

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// A rigid body in the physics world, posed by its object's transform: writing the
// transform teleports the body, and after every step the body's pose is written back.
// Its mass is set here and kept through collider changes; the centre of mass and the
// inertia follow the solid colliders attached to it (a body without any turns like a
// disc of diameter 1). Angles are in degrees, angular velocities in degrees per second;
// torque is in mass x length^2 / s^2 per radian, as the solver takes it.
// Invalid arguments (non-finite, out of range) are refused with a log line.
class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic);

    float mass() const { return mass_; }
    void SetMass(float mass);
    // About the centre of mass.
    float inertia() const;
    // In the body's own space.
    Vector2 centerOfMass() const;
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // Off: the body keeps its state but takes no part in contacts, joints or queries.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    Vector2 position() const;
    float rotation() const;
    // Moves the body there during the next step, through its velocity.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);
    // Turns the object by degrees at once and its body during the next step, on top of its
    // own spin: where writing the transform's rotation would teleport the body (and make
    // the library rebuild its broad-phase boxes), this lands it on the same pose through
    // its velocity. A write to the transform before the step takes over, turn included.
    void Turn(float degrees);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // The force in the body's own axes.
    void AddRelativeForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // The velocity of the body's material at a world point.
    Vector2 GetPointVelocity(Vector2 point) const;
    bool IsAwake() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct detail::PhysicsAccess;
    detail::BodyState& state() const { return *state_; }
    // Runs the moves asked for by MovePosition/MoveRotation over a step of dt, and ends them.
    void BeginMoves(float dt);
    void EndMoves();

    void CreateBody();
    void DestroyBody(bool deliverEvents = true);
    bool Refuse(const char* call, bool bad) const;
    void BeginTurn(float dt);
    // Catches up with transform writes and collider changes that the next step would take in.
    void Prepare() const;

    std::unique_ptr<detail::BodyState> state_;
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    Vector2 velocity_{};
    float angularVelocity_ = 0.0f;
    bool simulated_ = true;

    bool movingPosition_ = false;
    bool movingRotation_ = false;
    Vector2 moveTarget_{};
    float moveAngle_ = 0.0f;
    Vector2 velocityBeforeMove_{};
    float angularVelocityBeforeMove_ = 0.0f;
    bool moveApplied_ = false;
    bool turnApplied_ = false;
    float turnSpin_ = 0.0f;  // radians per second added for the step's turn
    Vector2 turnSwing_{};    // velocity added to keep the origin still while turning round an off-centre mass
};

}  // namespace engine
