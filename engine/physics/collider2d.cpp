/*
 * Ties a collider component to its record in the physics world and provides the helpers that turn
 * outlines into body-space shapes. Enabling registers the record and marks it pending; setters
 * mark it dirty; the attaching itself is left to the world, which learns of the work through
 * collidersDirty. Disabling detaches and unregisters it. A negative registryIndex means the
 * collider is not registered, and teardown paths tolerate a world that no longer exists.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

Collider2D::Collider2D() : state_(std::make_unique<detail::ColliderState>()) {
    state_->owner = this;
    state_->object = &gameObject();
    state_->transform = &transform();
    state_->self = Ref<Collider2D>(this);
    state_->id = GetInstanceID();
}

namespace {

// Its ignore rules die with it, on both sides; one that never woke has no OnDestroy.
void ForgetIgnoredPairs(detail::WorldState& world, detail::ColliderState& state) {
    // Each rule is recorded in the world's pair set and in both colliders' lists, so all three
    // places are cleared together. A partner that is already gone is skipped.
    for (const Ref<Collider2D>& other : state.ignoredWith) {
        Collider2D* partner = other.Get();
        if (!partner) continue;
        world.gate.ignoredPairs.erase(detail::PairKey(state.id, partner->GetInstanceID()));
        std::erase(detail::PhysicsAccess::State(*partner).ignoredWith, state.self);
    }
    state.ignoredWith.clear();
}

}  // namespace

Collider2D::~Collider2D() {
    // After a normal OnDestroy the ignore list is already empty, so clearing it again here does
    // nothing.
    if (detail::WorldState* world = detail::FindWorld()) {
        detail::DetachCollider(*world, *state_);
        detail::Unregister(world->colliders, state_.get());
        ForgetIgnoredPairs(*world, *state_);
    }
}

void Collider2D::SetOffset(Vector2 offset) {
    if (!detail::IsSane(offset)) {
        detail::LogRefused("Collider2D", "offset", *this, "it is not a finite number");
        return;
    }
    offset_ = offset;
    MarkShapeDirty();
}

void Collider2D::SetIsTrigger(bool trigger) {
    // Setting the same value again must not detach the collider, as that would end its contacts
    // for nothing.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    state_->trigger = trigger;
    // A contact changes kind: the old one ends and the new one begins at the next step.
    if (state_->registryIndex < 0) return;
    detail::WorldState& world = detail::World();
    detail::DetachCollider(world, *state_);
    state_->pendingAttach = true;
    world.collidersDirty = true;
    detail::FlushEvents(world);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // Once attached, the stored body is the answer. While unregistered or pending that record may
    // be missing or stale, so the body is resolved afresh.
    if (state_->registryIndex >= 0 && !state_->pendingAttach) {
        return state_->attached ? state_->attached->owner : nullptr;
    }
    detail::ParentChain walked;  // only attaching keeps it
    return detail::ResolveBody(*this, walked);
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!detail::IsSane(point) || state_->registryIndex < 0) return false;
    // Brings the bodies up to date with transforms moved since the last step, before the fixtures
    // are tested.
    Runtime::Current().GetSystem<PhysicsWorld>().SyncTransforms();
    for (b2Fixture* fixture : state_->fixtures) {
        if (fixture->GetBody()->IsEnabled() && fixture->TestPoint(detail::ToB2(point))) return true;
    }
    return false;
}

int Collider2D::shapeCount() const {
    return static_cast<int>(state_->fixtures.size());
}

void Collider2D::OnEnable() {
    detail::WorldState& world = detail::World();
    // The check prevents a second registration of the same record.
    if (state_->registryIndex < 0) detail::Register(world.colliders, state_.get());
    state_->pendingAttach = true;
    world.collidersDirty = true;
}

void Collider2D::OnDisable() {
    detail::WorldState* world = detail::FindWorld();
    if (!world) return;
    detail::DetachCollider(*world, *state_);
    detail::Unregister(world->colliders, state_.get());
    // Flushed last, when the collider is already out of the registry.
    detail::FlushEvents(*world);
}

void Collider2D::OnDestroy() {
    // Ignore rules survive disabling and are dropped only on destruction.
    if (detail::WorldState* world = detail::FindWorld()) ForgetIgnoredPairs(*world, *state_);
    OnDisable();
}

void Collider2D::MarkShapeDirty() {
    // Set even while unregistered, so the change is not lost; OnEnable raises collidersDirty
    // later.
    state_->shapeDirty = true;
    if (state_->registryIndex < 0) return;
    if (detail::WorldState* world = detail::FindWorld()) world->collidersDirty = true;
}

namespace shape_build {

void AddCircle(const Affine2& toBody, Vector2 center, float radius, float massWeight,
               std::vector<ColliderShape>& out) {
    // The lengths of the mapped x and y axes. A scale of (2, 3) gives 3, so radius 0.5 becomes 1.5
    // and the shape stays a circle.
    float scale = std::max(Vector2{toBody.a, toBody.b}.magnitude(), Vector2{toBody.c, toBody.d}.magnitude());
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Circle;
    shape.center = toBody.MultiplyPoint(center);
    shape.radius = radius * scale;
    shape.massWeight = massWeight;
    out.push_back(shape);
}

void AddPolygon(const Affine2& toBody, const Vector2* points, int count, std::vector<ColliderShape>& out) {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Polygon;
    // Points beyond kMaxPieceVertices are dropped, which keeps the writes inside the fixed array.
    shape.count = std::min(count, kMaxPieceVertices);
    for (int i = 0; i < shape.count; ++i) shape.points[i] = toBody.MultiplyPoint(points[i]);
    // A mirroring map turns the winding around.
    if (SignedArea(std::span<const Vector2>(shape.points, static_cast<size_t>(shape.count))) < 0.0f) {
        std::reverse(shape.points, shape.points + shape.count);
    }
    out.push_back(shape);
}

void AddEdge(const Affine2& toBody, Vector2 a, Vector2 b, std::vector<ColliderShape>& out) {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Edge;
    shape.count = 2;
    shape.points[0] = toBody.MultiplyPoint(a);
    shape.points[1] = toBody.MultiplyPoint(b);
    // An edge encloses no area, so it carries no mass weight.
    shape.massWeight = 0.0f;
    out.push_back(shape);
}

}  // namespace shape_build

}  // namespace engine
