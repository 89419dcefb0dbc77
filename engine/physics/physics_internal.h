#pragma once

// Private to engine/physics: the library types behind the public components.

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

class GameObject;
class Joint2D;
class PhysicsWorld;
class Rigidbody2D;
class Transform;

namespace detail {

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
inline bool IsFinite(float v) {
    return std::isfinite(v);
}

// Values beyond this would overflow the solver into non-finite numbers.
inline constexpr float kMaxMagnitude = 1e9f;
inline bool IsSane(float v) {
    return IsFinite(v) && std::fabs(v) <= kMaxMagnitude;
}
inline bool IsSane(Vector2 v) {
    return IsSane(v.x) && IsSane(v.y);
}

inline bool ValidLayer(int layer) {
    return layer >= 0 && layer < Physics2D::LayerCount;
}

// Logs a refused argument; callers keep their previous state.
void LogRefused(std::string_view type, std::string_view call, const Object& owner, std::string_view why);

uint64_t PairKey(int idA, int idB);

struct WorldState;

// The contact callbacks (detail::CallbackBit) the components of an object hear, cached at the
// object's component stamp (adding or taking off one renews it); a change to what one of them
// hears drops the caches of its object (ForgetContactListeners).
struct ListenerCache {
    uint64_t stamp = 0;  // no object's: stamps start at 1
    unsigned callbacks = 0;
    uint64_t hearing = 0;  // bit i: the component at index i hears one of them
    static constexpr size_t kIndexed = 64;
    // Whether the object's components are still the ones the cache was worked out from.
    bool Holds(const GameObject& object) const { return object.componentsStamp() == stamp; }
};
unsigned ContactListeners(const GameObject& object, ListenerCache& cache);
// A component of the object changed the contact callbacks it hears: the object's colliders and
// body work out their listeners again, and a running stay pass judges its pairs to come again.
void ForgetContactListeners(const GameObject& object);

// A short list kept inline: checking it every step must not chase another allocation.
class ParentChain {
public:
    void clear() {
        size_ = 0;
        overflow_.reset();
    }
    bool empty() const { return size_ == 0; }
    void push_back(const Transform* t) {
        if (size_ < kInline) {
            inline_[size_++] = t;
            return;
        }
        if (!overflow_) overflow_ = std::make_unique<std::vector<const Transform*>>();
        overflow_->push_back(t);
    }
    // The last parent recorded (the body's transform for an attached collider), or none.
    const Transform* back() const {
        if (overflow_) return overflow_->back();
        return size_ > 0 ? inline_[size_ - 1] : nullptr;
    }
    // Asks for the parents kept inline, a walk up them being next. A kept parent may be gone
    // (Holds only compares them): `alive` lends its layout, and none of them is read.
    void Prefetch(const Transform& alive) const {
        for (size_t i = 0; i < size_; ++i) Transform::PrefetchKeptPlacement(inline_[i], alive);
    }
    // Whether walking up from `first` meets the same parents; `toRoot` also wants the root after them.
    template <class Parent>
    bool Holds(const Transform* first, Parent parentOf, bool toRoot) const {
        const Transform* t = first;
        for (size_t i = 0; i < size_; ++i, t = parentOf(t)) {
            if (t != inline_[i]) return false;
        }
        if (overflow_) {
            for (const Transform* expected : *overflow_) {
                if (t != expected) return false;
                t = parentOf(t);
            }
        }
        return !toRoot || t == nullptr;
    }

private:
    // Enough for a part of an item in a bone's slot under its body; deeper chains spill.
    static constexpr size_t kInline = 4;
    size_t size_ = 0;
    const Transform* inline_[kInline] = {};
    std::unique_ptr<std::vector<const Transform*>> overflow_;  // only ever non-empty
};

// The physics layer's way to the members of the components and the world that are for
// the engine only.
struct PhysicsAccess {
    static unsigned Callbacks(const Component& component) { return component.callbackMask_; }
    static void SetCallbacks(Component& component, unsigned mask) { component.callbackMask_ = mask; }
    static WorldState& State(const PhysicsWorld& world) { return world.state(); }
    static BodyState& State(const Rigidbody2D& body) { return body.state(); }
    static ColliderState& State(const Collider2D& collider) { return collider.state(); }
    static JointState& State(const Joint2D& joint) { return joint.state(); }
    static void BeginMoves(Rigidbody2D& body, float dt) { body.BeginMoves(dt); }
    static void EndMoves(Rigidbody2D& body) { body.EndMoves(); }
    static void BuildShapes(const Collider2D& collider, const Affine2& toBody,
                            std::vector<ColliderShape>& out) {
        collider.BuildShapes(toBody, out);
    }
    static bool ConnectedBodySet(const Joint2D& joint) { return joint.connectedBodySet(); }
    static void Build(Joint2D& joint, JointContext& context) { joint.Build(context); }
    static void Apply(Joint2D& joint, JointContext& context) { joint.Apply(context); }
};

struct BodyState {
    Rigidbody2D* owner = nullptr;
    Transform* transform = nullptr;  // the owner's
    WorldState* world = nullptr;     // outlives every body in it
    GameObject* object = nullptr;    // the owner's, which contact delivery asks
    ListenerCache listeners;
    b2Body* body = nullptr;
    std::vector<Collider2D*> colliders;  // attached colliders; they leave before they die
    uint64_t seenVersion = 0;            // the transform version the body pose was last matched to
    float pendingTurn = 0.0f;            // degrees the transform turned (Turn) that the body makes next step
    // The transform's scale and flattening with the body's pose taken out: what maps the space
    // of its children's chain into the body's. Renewed only when it drifts, counted by basisStamp.
    Affine2 basis{};
    uint64_t basisStamp = 1;
    uint64_t basisSeenVersion = 0;
    bool massDirty = true;
    bool shapesMoved = false;
    int registryIndex = -1;
    bool loggedBadPose = false;
};

// What every step's sync reads comes first, in two cache lines of its own: the first holds all
// it reads of a collider placed from its world pose (whether it moved, where it was placed), the
// second what a trigger in its body's space reads besides.
struct alignas(64) ColliderState {
    bool pendingAttach = true;
    bool shapeDirty = false;
    // A trigger on a body is placed from the local placements below the body, so the body's
    // own moves leave it alone: localStamp and basisStamp are the stamps it was last placed at.
    bool inBodySpace = false;
    bool trigger = false;  // the owner's isTrigger(), kept here by SetIsTrigger
    bool loggedBadPose = false;
    bool lowerKept = false;
    bool onBodyObject = false;  // attached to a body on its own object: no parents to check
    uint64_t seenVersion = 0;
    Transform* transform = nullptr;  // the owner's
    BodyState* attached = nullptr;   // the rigid body it belongs to, or none
    b2Body* body = nullptr;          // where its fixtures live: the rigid body's or its own static one
    Affine2 toBody{};

    // In body space: the product of the local placements below the link under the body, and
    // the newest stamp among them, while lowerKept; the link under the body and the body's deep
    // stamp they were walked at: while that stamp stands, the links are not walked again.
    alignas(64) Affine2 lowerChain{};
    uint64_t lowerStamp = 0;
    const Transform* top = nullptr;
    uint64_t deepSeen = 0;
    uint64_t localStamp = 0;
    uint64_t basisStamp = 0;

    // What contact delivery reads of a collider, up to the objects it asks.
    Collider2D* owner = nullptr;
    GameObject* object = nullptr;    // the owner's
    BodyState* heardBody = nullptr;  // `attached` while that body's object is another one
    ListenerCache listeners;
    // `listens` was worked out at `listensAt` (HearingNow(); 0 after an attach): it holds
    // while no contact listener came or went and no component's hearing changed.
    uint64_t listensAt = 0;
    unsigned listens = 0;  // the contact callbacks its objects hear
    int id = 0;

    // Parents walked from the collider up to its body's object (or the root). A step's sync
    // checks them whenever something below the body changed, and asks for them ahead.
    ParentChain chain;
    b2Body* ownStaticBody = nullptr;  // set exactly while it is in the world without a body
    int registryIndex = -1;
    Ref<Collider2D> self;
    std::vector<b2Fixture*> fixtures;
    std::vector<ColliderShape> shapes;         // a solid one's body-space shapes, one per fixture
    std::vector<Ref<Collider2D>> ignoredWith;  // partners of its Physics2D::IgnoreCollision pairs
};

struct JointState {
    Joint2D* owner = nullptr;
    b2Joint* joint = nullptr;
    bool dirty = true;
    bool removed = false;  // its connected body died; it waits for a new one
    int registryIndex = -1;
    std::string lastWaitReason;
};

// What a joint needs to make or retune its library joint.
struct JointContext {
    b2World* world = nullptr;
    b2Body* own = nullptr;
    b2Body* other = nullptr;   // the connected body, or the world's anchor body
    b2Body* anchor = nullptr;  // the world's static anchor body
    b2Joint* joint = nullptr;
};

// Contact bookkeeping between the library's callbacks and the components.
struct ContactPair {
    // What the stay pass reads of every pair comes first, beside the map node's key.
    // Valid while the pair exists: a touching contact ends before either collider's shapes go.
    ColliderState* stateA = nullptr;
    ColliderState* stateB = nullptr;
    int touching = 0;
    bool trigger = false;
    uint64_t enteredStep = 0;
    Ref<Collider2D> a, b;  // a has the lower instance id
    Ref<Rigidbody2D> bodyA, bodyB;
    std::vector<b2Contact*> contacts;
    // Its last contact went with a rebuilt shape: it ends unless the new shapes touch in the step.
    bool exitHeld = false;
};

struct ContactEvent {
    enum class Kind { Enter, Exit };
    Kind kind = Kind::Enter;
    bool trigger = false;
    Ref<Collider2D> a, b;
    Ref<Rigidbody2D> bodyA, bodyB;
    std::vector<ContactPoint2D> points;  // normals point from a toward b
    Vector2 velocityAB{};                // a's point velocity minus b's
};

class ContactBook : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Queues the exits held for pairs whose new shapes did not touch in the step.
    void ReleaseHeldExits();

    std::unordered_map<uint64_t, ContactPair> pairs;
    std::vector<ContactEvent> queue;
    uint64_t step = 0;
    bool staysDue = false;
    // Set by the fixed step around its sync, and around a rebuild's fixture changes: a shape
    // that changes its pieces holds its contacts' exits instead of restarting them.
    bool holdRebuildExits = false;
    bool rebuilding = false;

private:
    std::vector<std::pair<uint64_t, ContactEvent>> heldExits;
};

class ContactGate : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    static_assert(Physics2D::LayerCount <= 32, "a layer's mask is 32 bits wide");
    uint32_t layerMasks[Physics2D::LayerCount];  // bit b of layer a: a and b collide
    std::unordered_set<uint64_t> ignoredPairs;
};

class Goodbyes : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;
};

struct WorldState {
    WorldState();
    ~WorldState();

    b2World world;
    ContactBook contacts;
    ContactGate gate;
    Goodbyes goodbyes;
    std::vector<BodyState*> bodies;
    std::unordered_set<const Transform*> bodyTransforms;  // of `bodies`, to find bodies under bodies
    std::vector<ColliderState*> colliders;
    std::vector<JointState*> joints;
    b2Body* anchorBody = nullptr;
    uint64_t fixtureCreations = 0;
    uint64_t steps = 0;
    bool busy = false;            // syncing or stepping: events wait for the next delivery
    bool collidersDirty = false;  // some collider waits to attach or to rebuild its shapes
    bool delivering = false;
    std::vector<ColliderShape> scratchShapes;
    std::vector<uint64_t> stayKeys;
    std::vector<uint64_t> unheardStayKeys;
    std::vector<ContactPoint2D> scratchPoints;
    std::vector<std::pair<int, BodyState*>> writeOrder;
    // Where each body's walk over its contacts and over its fixtures stands, while a step's
    // data is asked for ahead of it (physics_world.cpp).
    std::vector<b2ContactEdge*> aheadContacts;
    std::vector<b2Fixture*> aheadFixtures;
};

WorldState& World();
WorldState* FindWorld();

template <class T>
void Register(std::vector<T*>& list, T* state) {
    state->registryIndex = static_cast<int>(list.size());
    list.push_back(state);
}
template <class T>
void Unregister(std::vector<T*>& list, T* state) {
    if (state->registryIndex < 0) return;
    auto index = static_cast<size_t>(state->registryIndex);
    list[index] = list.back();
    list[index]->registryIndex = static_cast<int>(index);
    list.pop_back();
    state->registryIndex = -1;
}

b2Body* AnchorBody(WorldState& world);

// A transform written by the game since the last step teleports the body (physics_world.cpp).
void SyncBodyPose(BodyState& body);

// Collider life in the world (collider_attachment.cpp).
void AttachCollider(WorldState& world, ColliderState& collider);
void DetachCollider(WorldState& world, ColliderState& collider);
// The collider's body is going away with its fixtures; it attaches anew at the next sync.
void ReleaseFromBody(ColliderState& collider);
void SyncCollider(WorldState& world, ColliderState& collider);
void MarkSubtreeForAttach(WorldState& world, Transform& root);
// The nearest enabled body on the collider's object or above it; `chain` takes the parents walked.
Rigidbody2D* ResolveBody(const Collider2D& collider, ParentChain& chain);
void ApplyMass(BodyState& body);

// Joint life in the world (joint2d.cpp).
void SyncJoint(WorldState& world, JointState& joint);
void RetuneJoints(b2Body* body);
void SetLengthLimits(b2DistanceJoint& joint, float length, float minLength, float maxLength);

// Contact delivery (contact_delivery.cpp).
void DeliverEvents(WorldState& world);
// Delivers what a teardown queued, unless the world is syncing or stepping.
void FlushEvents(WorldState& world);
void WorldManifoldPoints(b2Contact* contact, std::vector<ContactPoint2D>& out);

ColliderState* StateOf(const b2Fixture* fixture);
BodyState* StateOf(const b2Body* body);
Rigidbody2D* OwnerOf(const b2Body* body);

}  // namespace detail

template <class Definition>
void AnchoredJoint2D::FillDefinition(detail::JointContext& context, Definition& definition) {
    ResolveConnectedAnchor(context);
    definition.bodyA = context.other;
    definition.bodyB = context.own;
    definition.localAnchorA = detail::ToB2(connectedAnchor_);
    definition.localAnchorB = detail::ToB2(anchor_);
    definition.collideConnected = enableCollision();
    if constexpr (requires { definition.referenceAngle; }) {
        definition.referenceAngle = context.own->GetAngle() - context.other->GetAngle();
    }
}

}  // namespace engine
