/*
 * Runs the life of a joint from component to Box2D world. OnEnable registers the JointState and
 * marks it dirty; SyncJoint later has the subclass Build the library joint once both bodies are
 * live. Setters then take one of two paths: MarkRebuild for what is fixed at creation, ApplyNow
 * for what can change in place. The state's joint pointer and its dirty and removed flags decide
 * whether SyncJoint builds, waits or does nothing.
 */
#include "engine/physics/joint2d.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

namespace detail {

void SetLengthLimits(b2DistanceJoint& joint, float length, float minLength, float maxLength) {
    // The library clamps each limit against the other: open the range first.
    joint.SetMinLength(0.0f);
    // Going from 5..5 to 2..2, a maximum set first would be held at 5 by the old minimum; going
    // from 2..2 to 5..5, a minimum set first would be held at 2.
    joint.SetMaxLength(maxLength);
    joint.SetMinLength(minLength);
    joint.SetLength(length);
}

namespace {

void DestroyLibraryJoint(WorldState& world, JointState& state) {
    if (!state.joint) return;
    world.world.DestroyJoint(state.joint);
    state.joint = nullptr;
}

// Says once why a joint is not in the world yet.
void Wait(JointState& state, const std::string& reason) {
    // An empty reason clears the remembered one without logging, so the same trouble is reported
    // again if it comes back later.
    if (reason == state.lastWaitReason) return;
    state.lastWaitReason = reason;
    if (!reason.empty()) {
        Log::WarningFormat("Joint2D on '{0}' is not acting: {1}.", state.owner->gameObject().name, reason);
    }
}

b2Body* LiveBody(Rigidbody2D* body) {
    return body && body->isActiveAndEnabled() ? PhysicsAccess::State(*body).body : nullptr;
}

// Relies on the body order of the definitions: A is the connected body, B the joint's own.
JointContext ContextOf(WorldState& world, b2Joint* joint) {
    JointContext context;
    context.world = &world.world;
    context.anchor = AnchorBody(world);
    context.other = joint->GetBodyA();
    context.own = joint->GetBodyB();
    context.joint = joint;
    return context;
}

}  // namespace

void SyncJoint(WorldState& world, JointState& state) {
    // A removed joint stays inert until SetConnectedBody clears the flag.
    if ((state.joint && !state.dirty) || state.removed) return;
    // The old joint goes before the checks, so an early return below leaves none in the world; the
    // null pointer then makes the next call try again.
    DestroyLibraryJoint(world, state);
    Joint2D& joint = *state.owner;
    JointContext context;
    context.world = &world.world;
    context.anchor = AnchorBody(world);
    context.own = LiveBody(joint.attachedRigidbody());
    if (!context.own) {
        // A body that exists but is not live waits silently; only a missing one is logged.
        Wait(state, joint.attachedRigidbody() ? "" : "its object has no Rigidbody2D");
        return;
    }
    // The flag tells a connected body that died from one never set; without it, a joint whose
    // partner died would be attached to the world.
    if (PhysicsAccess::ConnectedBodySet(joint)) {
        Rigidbody2D* connected = joint.connectedBody();
        if (!connected) {
            state.removed = true;  // the connected body died
            return;
        }
        context.other = LiveBody(connected);
        if (!context.other) return;  // back when the connected body is enabled again
    } else {
        context.other = context.anchor;
    }
    // Box2D requires a joint's two bodies to differ.
    if (context.other == context.own) {
        Wait(state, "it is connected to its own body");
        return;
    }
    Wait(state, "");
    PhysicsAccess::Build(joint, context);
    state.joint = context.joint;
    // This back pointer is how RetuneJoints gets from a library joint to its component.
    if (state.joint) state.joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(&state);
    state.dirty = false;
}

// Applies the settings again to the joints on a body, for values such as the weld's stiffness that
// are derived from the bodies.
void RetuneJoints(b2Body* body) {
    WorldState* world = FindWorld();
    if (!world) return;
    for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next) {
        auto* state = reinterpret_cast<JointState*>(edge->joint->GetUserData().pointer);
        // Joints with no state, or whose state now names another joint, are passed over.
        if (!state || state->joint != edge->joint) continue;
        JointContext context = ContextOf(*world, edge->joint);
        PhysicsAccess::Apply(*state->owner, context);
    }
}

}  // namespace detail

Joint2D::Joint2D() : state_(std::make_unique<detail::JointState>()) {
    state_->owner = this;
}

Joint2D::~Joint2D() {
    if (detail::WorldState* world = detail::FindWorld()) {
        detail::DestroyLibraryJoint(*world, *state_);
        detail::Unregister(world->joints, state_.get());
    }
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
    return GetComponent<Rigidbody2D>();
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = Ref<Rigidbody2D>(body);
    // Null means a connection to the world, so the flag is cleared along with the reference.
    connectedBodySet_ = body != nullptr;
    state_->removed = false;
    MarkRebuild();
}

void Joint2D::SetEnableCollision(bool enable) {
    if (enable == enableCollision_) return;
    enableCollision_ = enable;
    MarkRebuild();
}

bool Joint2D::isActing() const {
    return state_->joint != nullptr;
}

void Joint2D::OnEnable() {
    detail::WorldState& world = detail::World();
    // A negative index means not registered, which keeps a repeated enable from adding the state
    // twice.
    if (state_->registryIndex < 0) detail::Register(world.joints, state_.get());
    state_->dirty = true;
}

void Joint2D::OnDisable() {
    detail::WorldState* world = detail::FindWorld();
    if (!world) return;
    detail::DestroyLibraryJoint(*world, *state_);
    detail::Unregister(world->joints, state_.get());
}

void Joint2D::OnDestroy() {
    OnDisable();
}

void Joint2D::MarkRebuild() {
    state_->dirty = true;
}

void Joint2D::ApplyNow() {
    // With no joint, or with a rebuild pending, the stored setting is picked up when Build calls
    // Apply.
    if (!state_->joint || state_->dirty) return;
    detail::WorldState& world = detail::World();
    if (world.world.IsLocked()) return;
    detail::JointContext context = detail::ContextOf(world, state_->joint);
    Apply(context);
}

// Hands bad back unchanged, so a setter can log and return in one test.
bool Joint2D::Refuse(const char* call, bool bad) const {
    if (bad) detail::LogRefused("Joint2D", call, *this, "not a finite number in range");
    return bad;
}

AnchoredJoint2D::AnchoredJoint2D(bool autoConfigureConnectedAnchor)
    : autoConfigureConnectedAnchor_(autoConfigureConnectedAnchor) {}

void AnchoredJoint2D::SetAnchor(Vector2 anchor) {
    if (Refuse("anchor", !detail::IsSane(anchor))) return;
    anchor_ = anchor;
    MarkRebuild();
}

void AnchoredJoint2D::SetConnectedAnchor(Vector2 anchor) {
    if (Refuse("connectedAnchor", !detail::IsSane(anchor))) return;
    connectedAnchor_ = anchor;
    MarkRebuild();
}

void AnchoredJoint2D::SetAutoConfigureConnectedAnchor(bool value) {
    autoConfigureConnectedAnchor_ = value;
    MarkRebuild();
}

void LengthJoint2D::SetDistance(float distance) {
    if (Refuse("distance", !detail::IsSane(distance) || distance < 0.0f)) return;
    // The length never drops below b2_linearSlop, so a distance of 0 is stored as that. With
    // autoConfigureDistance_ on, the next Build overwrites the value.
    distance_ = std::max(distance, b2_linearSlop);
    ApplyNow();
}

void LengthJoint2D::SetAutoConfigureDistance(bool value) {
    autoConfigureDistance_ = value;
    MarkRebuild();
}

void LengthJoint2D::Build(detail::JointContext& context) {
    b2DistanceJointDef def;
    FillDefinition(context, def);
    if (autoConfigureDistance_) {
        // Each anchor is in its own body's space, so both are taken to world space first; anchors
        // at (0, 0) and (3, 4) there give a distance of 5.
        b2Vec2 own = context.own->GetWorldPoint(def.localAnchorB);
        b2Vec2 other = context.other->GetWorldPoint(def.localAnchorA);
        distance_ = std::max(b2Distance(own, other), b2_linearSlop);
    }
    def.length = def.minLength = def.maxLength = distance_;
    context.joint = context.world->CreateJoint(&def);
    Apply(context);
}

// Goes from own space through world space to the connected body's space. With unrotated bodies at
// (0, 0) and (2, 0), an own anchor of (1, 0) gives a connected anchor of (-1, 0). The result
// replaces any anchor set by hand.
void AnchoredJoint2D::ResolveConnectedAnchor(detail::JointContext& context) {
    if (!autoConfigureConnectedAnchor_) return;
    b2Vec2 ownWorld = context.own->GetWorldPoint(detail::ToB2(anchor_));
    connectedAnchor_ = detail::FromB2(context.other->GetLocalPoint(ownWorld));
}

}  // namespace engine
