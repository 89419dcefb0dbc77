/*
 * Keeps a component and its library body in step. The body exists from CreateBody to DestroyBody;
 * outside that time the fields hold the settings and velocities, and the next body starts from
 * them. Reads and pushes that depend on pose or mass call Prepare first, so that they see
 * transform writes made since the last step. Around a step, BeginMoves turns the requested moves
 * and turns into velocities, and EndMoves takes them out again, so the two belong together as a
 * pair.
 */
#include "engine/physics/rigidbody2d.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
b2BodyType LibraryType(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}
}  // namespace

// The state is allocated once and lives as long as the component, because the library body carries
// a raw pointer to it as user data.
Rigidbody2D::Rigidbody2D() : state_(std::make_unique<detail::BodyState>()) {
    state_->owner = this;
    state_->transform = &transform();
    state_->object = &gameObject();
}

// Finds nothing to do when OnDisable or OnDestroy has dropped the body already. Otherwise the
// events stay queued, so no handler runs from here while the component is being destroyed.
Rigidbody2D::~Rigidbody2D() {
    DestroyBody(false);
}

// Hands the test result back, so that a setter can check, log and return in one line.
bool Rigidbody2D::Refuse(const char* call, bool bad) const {
    if (bad) detail::LogRefused("Rigidbody2D", call, *this, "not a finite number in range");
    return bad;
}

void Rigidbody2D::Prepare() const {
    if (!state_->body) return;
    detail::WorldState& world = *state_->world;
    // Poses and masses must not be changed from here while the world is busy, so callers then get
    // the body as it stands.
    if (world.busy) return;
    detail::SyncBodyPose(*state_);
    // The mass data depends on the attached colliders, so a pending change to either needs the
    // world's wider pass; a moved transform alone is settled by the line above.
    if (state_->massDirty || world.collidersDirty)
        Runtime::Current().GetSystem<PhysicsWorld>().SyncTransforms();
}

void Rigidbody2D::CreateBody() {
    if (state_->body) return;
    detail::WorldState& world = detail::World();
    if (world.world.IsLocked()) {
        Log::ErrorFormat("Rigidbody2D on '{0}': enabled during a physics step; it stays out of the world.",
                         gameObject().name);
        return;
    }
    Transform& t = transform();
    Vector2 position = t.position();
    float degrees = t.rotation();
    // The library asserts that poses are finite, so a bad one is replaced before it gets there.
    if (!detail::IsSane(position) || !detail::IsSane(degrees)) {
        Log::ErrorFormat(
            "Rigidbody2D on '{0}': its transform is not at a finite pose; the body starts at the origin.",
            gameObject().name);
        position = {};
        degrees = 0.0f;
    }
    b2BodyDef def;
    def.type = LibraryType(bodyType_);
    def.position = detail::ToB2(position);
    def.angle = degrees * Mathf::Deg2Rad;
    // These are the velocities that DestroyBody saved or a setter stored, so a body that is
    // disabled and enabled again carries on moving.
    def.linearVelocity = detail::ToB2(velocity_);
    def.angularVelocity = angularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.enabled = simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(state_.get());
    state_->body = world.world.CreateBody(&def);
    state_->world = &world;
    // Marks the transform's present pose as taken in, so that it doesn't count as a later write.
    state_->seenVersion = t.worldVersion();
    state_->pendingTurn = 0.0f;
    detail::Register(world.bodies, state_.get());
    world.bodyTransforms.insert(&t);
    detail::ApplyMass(*state_);
    detail::MarkSubtreeForAttach(world, t);
}

void Rigidbody2D::DestroyBody(bool deliverEvents) {
    b2Body* body = state_->body;
    if (!body) return;
    detail::WorldState* world = detail::FindWorld();
    if (!world) return;
    // Must be read while the body still exists; velocity() and the next CreateBody use them.
    velocity_ = detail::FromB2(body->GetLinearVelocity());
    angularVelocity_ = body->GetAngularVelocity() * Mathf::Rad2Deg;
    // The library frees a body's fixtures along with it, so the colliders are released from it
    // first.
    for (Collider2D* collider : state_->colliders)
        detail::ReleaseFromBody(detail::PhysicsAccess::State(*collider));
    world->collidersDirty = world->collidersDirty || !state_->colliders.empty();
    state_->colliders.clear();
    // Cleared before the library call below, so that code called back from there no longer finds a
    // body in the state.
    state_->body = nullptr;
    state_->pendingTurn = 0.0f;  // the transform has it already
    turnApplied_ = false;
    detail::Unregister(world->bodies, state_.get());
    world->bodyTransforms.erase(&transform());
    // Joints on it say goodbye and touching contacts end (queued) as the library lets go.
    world->world.DestroyBody(body);
    if (deliverEvents) detail::FlushEvents(*world);
}

void Rigidbody2D::OnEnable() {
    CreateBody();
}

void Rigidbody2D::OnDisable() {
    DestroyBody();
}

void Rigidbody2D::OnDestroy() {
    DestroyBody();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    if (!state_->body) return;
    state_->body->SetType(LibraryType(type));
    // Changing the type makes the library work out the mass from the fixtures again, which would
    // replace the mass set here. While the world is busy the flag stays up and leaves the work for
    // later.
    state_->massDirty = true;
    detail::WorldState& world = detail::World();
    if (!world.busy) detail::ApplyMass(*state_);
    detail::FlushEvents(world);
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetMass(float mass) {
    if (!detail::IsSane(mass) || mass <= 0.0f) {
        detail::LogRefused("Rigidbody2D", "mass", *this, "it must be a positive number");
        return;
    }
    mass_ = mass;
    state_->massDirty = true;
    if (state_->body && !state_->world->busy) detail::ApplyMass(*state_);
}

// The library gives the inertia about the body's origin, so the share of the offset centre is
// taken off. With mass 2, centre (3, 0) and a reported 20, the result is 20 - 2 * 9 = 2. Without a
// body it is 0.
float Rigidbody2D::inertia() const {
    if (!state_->body) return 0.0f;
    Prepare();
    b2MassData data;
    state_->body->GetMassData(&data);
    return data.I - data.mass * b2Dot(data.center, data.center);
}

Vector2 Rigidbody2D::centerOfMass() const {
    if (!state_->body) return {};
    Prepare();
    return detail::FromB2(state_->body->GetLocalCenter());
}

void Rigidbody2D::SetDrag(float drag) {
    if (Refuse("drag", !detail::IsSane(drag) || drag < 0.0f)) return;
    drag_ = drag;
    if (state_->body) state_->body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (Refuse("angularDrag", !detail::IsSane(drag) || drag < 0.0f)) return;
    angularDrag_ = drag;
    if (state_->body) state_->body->SetAngularDamping(drag);
}

Vector2 Rigidbody2D::velocity() const {
    // The solver changes the body's velocity without touching the field, so the field counts only
    // when there is no body.
    return state_->body ? detail::FromB2(state_->body->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (Refuse("velocity", !detail::IsSane(velocity))) return;
    velocity_ = velocity;
    if (state_->body) state_->body->SetLinearVelocity(detail::ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return state_->body ? state_->body->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (Refuse("angularVelocity", !detail::IsSane(degreesPerSecond))) return;
    angularVelocity_ = degreesPerSecond;
    if (state_->body) state_->body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    if (!state_->body) return;
    state_->body->SetEnabled(simulated);
    // Switching a body off ends its contacts, and the events queued by that are delivered here.
    detail::FlushEvents(detail::World());
}

Vector2 Rigidbody2D::position() const {
    Prepare();
    return state_->body ? detail::FromB2(state_->body->GetPosition()) : Vector2(transform().position());
}

float Rigidbody2D::rotation() const {
    Prepare();
    // Turn has rotated the transform already while the body waits for the step. With the body at
    // 30 degrees, Turn(10) makes this 40 at once.
    return state_->body ? state_->body->GetAngle() * Mathf::Rad2Deg + state_->pendingTurn
                        : transform().rotation();
}

// Only notes the target for BeginMoves; a second call before the step replaces the first.
void Rigidbody2D::MovePosition(Vector2 position) {
    if (Refuse("MovePosition", !detail::IsSane(position))) return;
    movingPosition_ = true;
    moveTarget_ = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (Refuse("MoveRotation", !detail::IsSane(degrees))) return;
    movingRotation_ = true;
    moveAngle_ = degrees;
}

void Rigidbody2D::Turn(float degrees) {
    if (Refuse("Turn", !detail::IsSane(degrees))) return;
    Transform& t = transform();
    // Without a body, or while the world is busy, the turn is just a rotation of the transform.
    const bool carried = state_->body && !state_->world->busy;
    // Earlier writes teleport first, as they would have; then the turn is not one of them.
    if (carried) detail::SyncBodyPose(*state_);
    t.Rotate(degrees);
    if (!carried) return;
    state_->pendingTurn += degrees;
    // Counts the rotation as seen, so that the next sync doesn't teleport the body to it and the
    // turn isn't made twice.
    state_->seenVersion = t.worldVersion();
}

// Needs a body and a dt above zero. The pending turn is used up on every path, including the one
// where MoveRotation overrides it.
void Rigidbody2D::BeginTurn(float dt) {
    b2Body& body = *state_->body;
    const float turn = state_->pendingTurn * Mathf::Deg2Rad;
    state_->pendingTurn = 0.0f;
    if (movingRotation_) return;  // it lands on its target, whatever the turn
    // Static and disabled bodies aren't moved by the solver, and the library caps the rotation of
    // one step at b2_maxRotation, a quarter turn. Turns above 95% of that, 85.5 degrees, are
    // therefore made by teleport.
    if (body.GetType() == b2_staticBody || !body.IsEnabled() || std::fabs(turn) > 0.95f * b2_maxRotation) {
        body.SetTransform(body.GetPosition(), body.GetAngle() + turn);
        if (body.GetType() != b2_staticBody) body.SetAwake(true);
        return;
    }
    // The solver damps before it moves: the added spin is raised so that the turn comes out whole.
    const bool dynamic = body.GetType() == b2_dynamicBody;
    // Kept without the raise for damping, since the solver divides the raise out again and
    // EndMoves must subtract only what is left. For 6 degrees in 0.02 s this is 300 degrees per
    // second, held in radians.
    turnSpin_ = turn / dt;
    body.SetAngularVelocity(body.GetAngularVelocity() +
                            turnSpin_ * (dynamic ? 1.0f + dt * angularDrag_ : 1.0f));
    // Reset each time, or EndMoves could subtract the swing of an earlier step.
    turnSwing_ = {};
    // With the centre at (1, 0) and a turn from 0 to 60 degrees, the centre has to travel (-0.5,
    // 0.87) for the origin to stay put. MovePosition replaces the linear velocity anyway, so no
    // swing is added then.
    const b2Vec2 center = body.GetLocalCenter();
    if (!movingPosition_ && center.LengthSquared() > 0.0f) {
        // The library turns a body round its centre of mass; a teleport turns it round its origin.
        const b2Vec2 swing =
            b2Mul(b2Rot(body.GetAngle() + turn), center) - b2Mul(b2Rot(body.GetAngle()), center);
        turnSwing_ = detail::FromB2(swing) / dt;
        const float boost = dynamic ? 1.0f + dt * drag_ : 1.0f;
        body.SetLinearVelocity(body.GetLinearVelocity() + detail::ToB2(turnSwing_ * boost));
    }
    turnApplied_ = true;
}

// Needs a dt above zero. Without a body the requests stay pending.
void Rigidbody2D::BeginMoves(float dt) {
    b2Body* body = state_->body;
    if (body && state_->pendingTurn != 0.0f) BeginTurn(dt);
    if (!body || (!movingPosition_ && !movingRotation_)) return;
    // Read after BeginTurn, yet what EndMoves restores holds no share of the turn: BeginTurn adds
    // no swing when a position is sought and no spin when a rotation is.
    velocityBeforeMove_ = detail::FromB2(body->GetLinearVelocity());
    angularVelocityBeforeMove_ = body->GetAngularVelocity();
    moveApplied_ = true;
    // The solver damps before it moves; the velocity is raised to land on the target anyway.
    const bool dynamic = body->GetType() == b2_dynamicBody;
    if (movingPosition_) {
        Vector2 delta = moveTarget_ - detail::FromB2(body->GetPosition());
        // The library caps the distance covered in one step at b2_maxTranslation, so a longer way
        // is jumped, as it is for static bodies, which velocity doesn't move.
        if (body->GetType() == b2_staticBody || delta.magnitude() > 0.95f * b2_maxTranslation) {
            body->SetTransform(detail::ToB2(moveTarget_), body->GetAngle());
            body->SetAwake(true);
        } else {
            // A delta of 1 with dt 0.02 and drag 0.5 gives a boost of 1.01 and a speed of 50.5;
            // damping brings that to 50, which covers exactly 1 in the step.
            float boost = dynamic ? 1.0f + dt * drag_ : 1.0f;
            body->SetLinearVelocity(detail::ToB2(delta * (boost / dt)));
        }
    }
    if (movingRotation_) {
        float turn = Mathf::DeltaAngle(body->GetAngle() * Mathf::Rad2Deg, moveAngle_) * Mathf::Deg2Rad;
        if (body->GetType() == b2_staticBody || std::fabs(turn) > 0.95f * b2_maxRotation) {
            body->SetTransform(body->GetPosition(), body->GetAngle() + turn);
            body->SetAwake(true);
        } else {
            float boost = dynamic ? 1.0f + dt * angularDrag_ : 1.0f;
            body->SetAngularVelocity(turn * boost / dt);
        }
    }
}

void Rigidbody2D::EndMoves() {
    if (turnApplied_) {
        if (b2Body* body = state_->body) {
            // Subtracts only the turn's own share, so spin gained from contacts during the step
            // stays.
            body->SetAngularVelocity(body->GetAngularVelocity() - turnSpin_);
            if (turnSwing_ != Vector2{})
                body->SetLinearVelocity(body->GetLinearVelocity() - detail::ToB2(turnSwing_));
        }
        turnApplied_ = false;
    }
    if (!moveApplied_) return;
    if (b2Body* body = state_->body) {
        // A move replaced the velocity instead of adding to it, so the earlier one is put back and
        // what the solver made of it during the step is dropped.
        if (movingPosition_) body->SetLinearVelocity(detail::ToB2(velocityBeforeMove_));
        if (movingRotation_) body->SetAngularVelocity(angularVelocityBeforeMove_);
    }
    movingPosition_ = movingRotation_ = moveApplied_ = false;
}

// A plain force is only summed up until the step, so it does without Prepare; an impulse is
// divided by the mass right away.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (Refuse("AddForce", !detail::IsSane(force)) || !state_->body) return;
    if (mode == ForceMode2D::Impulse) {
        // Acts at once: a shape that just left the body has reset the library's mass.
        Prepare();
        state_->body->ApplyLinearImpulseToCenter(detail::ToB2(force), true);
    } else {
        state_->body->ApplyForceToCenter(detail::ToB2(force), true);
    }
}

void Rigidbody2D::AddRelativeForce(Vector2 force, ForceMode2D mode) {
    if (Refuse("AddRelativeForce", !detail::IsSane(force)) || !state_->body) return;
    // The body's axes have to follow the latest transform write before the force is turned into
    // world space.
    Prepare();
    AddForce(detail::FromB2(state_->body->GetWorldVector(detail::ToB2(force))), mode);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode) {
    if (Refuse("AddForceAtPosition", !detail::IsSane(force) || !detail::IsSane(position)) || !state_->body)
        return;
    // Both modes work out the lever arm from the centre of mass at once, so pose and centre must
    // be current even for a plain force.
    Prepare();
    if (mode == ForceMode2D::Impulse) {
        state_->body->ApplyLinearImpulse(detail::ToB2(force), detail::ToB2(position), true);
    } else {
        state_->body->ApplyForce(detail::ToB2(force), detail::ToB2(position), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (Refuse("AddTorque", !detail::IsSane(torque)) || !state_->body) return;
    Prepare();
    if (mode == ForceMode2D::Impulse) {
        state_->body->ApplyAngularImpulse(torque, true);
    } else {
        state_->body->ApplyTorque(torque, true);
    }
}

Vector2 Rigidbody2D::GetPointVelocity(Vector2 point) const {
    // A point that isn't finite gets the linear velocity alone. Otherwise spin adds to it: at (1,
    // 0) and 90 degrees per second, a point 2 to the right of the centre moves at about (1, 3.14).
    if (!detail::IsSane(point) || !state_->body) return velocity();
    Prepare();
    return detail::FromB2(state_->body->GetLinearVelocityFromWorldPoint(detail::ToB2(point)));
}

bool Rigidbody2D::IsAwake() const {
    return state_->body && state_->body->IsAwake();
}

}  // namespace engine
