/*
 * Binds two body points by giving each body a target joint aimed at the other point. The static
 * `CreateInteraction` makes the bond object and hands it the points; the member of the same name
 * adds the joints to the bodies. From then on `Update` aims both joints anew each frame, as the
 * points move with their bodies. The joints are reached through the points, which hold the
 * references to them.
 */
#include "microbe/attraction.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/target_joint2d.h"

namespace Zorv::Mechanics::Physics::Interactions {

namespace {

// A missing point and a missing joint both give null, so callers need a single test.
engine::TargetJoint2D* JointOf(const AttractionPoint* point) {
    return point ? point->joint.Get() : nullptr;
}

engine::TargetJoint2D* JointOf(const std::shared_ptr<AttractionPoint>& point) {
    return JointOf(point.get());
}

// The point as an attraction point, without a shared copy: every frame aims every bond.
const AttractionPoint* AsAttraction(const std::shared_ptr<PhysicsBodyPoint>& point) {
    return dynamic_cast<const AttractionPoint*>(point.get());
}

void Aim(const AttractionPoint* point, const AttractionPoint* other) {
    engine::TargetJoint2D* joint = JointOf(point);
    // With no joint on this side or no body on the other, the joint keeps its last target.
    if (!joint || !other || !other->Rigidbody()) return;
    const engine::Vector3 target = other->WorldPos();
    joint->SetTarget({target.x, target.y});
}

}  // namespace

void AttractionPoint::SetAnchor(engine::Vector2 value) {
    PhysicsBodyPoint::SetAnchor(value);
    // Before the joint exists there is nothing to move; `CreateInteraction` reads `Anchor` when it
    // adds one.
    if (engine::TargetJoint2D* live = joint.Get()) live->SetAnchor(value);
}

Attraction* Attraction::CreateInteraction(std::shared_ptr<AttractionPoint> first,
                                          std::shared_ptr<AttractionPoint> second) {
    engine::Rigidbody2D* body1 = first ? first->Rigidbody() : nullptr;
    engine::Rigidbody2D* body2 = second ? second->Rigidbody() : nullptr;
    // Checked before the object is created, so a failed pair leaves no empty bond behind. The name
    // needs both bodies as well.
    if (!body1 || !body2) return nullptr;
    engine::GameObject& bond =
        engine::GameObject::Create(body1->gameObject().name + "<=(A)=>" + body2->gameObject().name);
    auto& attraction = bond.AddComponent<Attraction>();
    attraction.Create(std::move(first), std::move(second));
    return &attraction;
}

std::shared_ptr<AttractionPoint> Attraction::Point1() const {
    return std::dynamic_pointer_cast<AttractionPoint>(point1);
}

std::shared_ptr<AttractionPoint> Attraction::Point2() const {
    return std::dynamic_pointer_cast<AttractionPoint>(point2);
}

float Attraction::MaxForce1() const {
    engine::TargetJoint2D* joint = JointOf(Point1());
    return joint ? joint->maxForce() : 0.0f;
}

// Without a joint the force is dropped, not kept for later, so set it once the joints exist;
// `MaxForce1` reads 0 until then.
void Attraction::SetMaxForce1(float force) {
    if (engine::TargetJoint2D* joint = JointOf(Point1())) joint->SetMaxForce(force);
}

float Attraction::MaxForce2() const {
    engine::TargetJoint2D* joint = JointOf(Point2());
    return joint ? joint->maxForce() : 0.0f;
}

void Attraction::SetMaxForce2(float force) {
    if (engine::TargetJoint2D* joint = JointOf(Point2())) joint->SetMaxForce(force);
}

void Attraction::CreateInteraction() {
    for (const auto& point : {Point1(), Point2()}) {
        engine::Rigidbody2D* body = point ? point->Rigidbody() : nullptr;
        // A side without a body gets no joint, but the other side still gets its own.
        if (!body) continue;
        auto& joint = body->gameObject().AddComponent<engine::TargetJoint2D>();
        // Left on, the joint would work out a target itself and compete with the one set by `Aim`.
        joint.SetAutoConfigureTarget(false);
        joint.SetAnchor(point->Anchor());
        point->joint = &joint;
    }
    AimJoints();
}

void Attraction::DestroyInteraction() {
    PhysicalInteraction::DestroyInteraction();
    for (const auto& point : {Point1(), Point2()}) {
        // The joints sit on the bodies' objects, not on the bond's, so destroying the bond object
        // alone would leave them pulling.
        if (engine::TargetJoint2D* joint = JointOf(point)) engine::Destroy(joint);
    }
}

void Attraction::Update() {
    AimJoints();
}

// A target is a fixed point in the world, so it must be renewed as the bodies move. Each call aims
// one side, and a side that can't be aimed doesn't stop the other.
void Attraction::AimJoints() {
    const AttractionPoint* first = AsAttraction(point1);
    const AttractionPoint* second = AsAttraction(point2);
    Aim(first, second);
    Aim(second, first);
}

}  // namespace Zorv::Mechanics::Physics::Interactions
