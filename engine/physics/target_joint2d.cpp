/*
 * Drags an anchor point of a body to a world target through the library's mouse joint. Target,
 * force and spring settings reach a live joint through Apply, but the anchor is fixed when the
 * joint is made, so SetAnchor asks for a rebuild.
 */
#include "engine/physics/target_joint2d.h"

#include "engine/physics/physics_internal.h"

namespace engine {

void TargetJoint2D::SetAnchor(Vector2 anchor) {
    if (Refuse("anchor", !detail::IsSane(anchor))) return;
    anchor_ = anchor;
    MarkRebuild();
}

void TargetJoint2D::SetTarget(Vector2 target) {
    if (Refuse("target", !detail::IsSane(target))) return;
    target_ = target;
    ApplyNow();
}

void TargetJoint2D::SetAutoConfigureTarget(bool value) {
    // Only stored: it takes effect the next time Build runs.
    autoConfigureTarget_ = value;
}

void TargetJoint2D::SetMaxForce(float force) {
    if (Refuse("maxForce", !detail::IsSane(force) || force < 0.0f)) return;
    maxForce_ = force;
    ApplyNow();
}

void TargetJoint2D::SetFrequency(float hertz) {
    if (Refuse("frequency", !detail::IsSane(hertz) || hertz <= 0.0f)) return;
    frequency_ = hertz;
    ApplyNow();
}

void TargetJoint2D::SetDampingRatio(float ratio) {
    if (Refuse("dampingRatio", !detail::IsSane(ratio) || ratio < 0.0f)) return;
    dampingRatio_ = ratio;
    ApplyNow();
}

void TargetJoint2D::Build(detail::JointContext& context) {
    b2MouseJointDef def;
    def.bodyA = context.anchor;  // the library wants a second body; the world's anchor stands in
    def.bodyB = context.own;
    def.collideConnected = false;
    b2Vec2 anchorWorld = context.own->GetWorldPoint(detail::ToB2(anchor_));
    if (autoConfigureTarget_) target_ = detail::FromB2(anchorWorld);
    def.target = anchorWorld;  // fixes the anchor on the body
    def.maxForce = maxForce_;
    b2LinearStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, def.bodyA, def.bodyB);
    auto* joint = static_cast<b2MouseJoint*>(context.world->CreateJoint(&def));
    // Set only after creation, because the library takes the body's anchor from def.target. With
    // the anchor at (6, 0) and the target at (9, 0), the joint grips the body at (6, 0) and then
    // pulls that point to (9, 0).
    joint->SetTarget(detail::ToB2(target_));
    context.joint = joint;
}

void TargetJoint2D::Apply(detail::JointContext& context) {
    auto* joint = static_cast<b2MouseJoint*>(context.joint);
    float stiffness, damping;
    b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, joint->GetBodyA(), joint->GetBodyB());
    joint->SetStiffness(stiffness);
    joint->SetDamping(damping);
    joint->SetMaxForce(maxForce_);
    joint->SetTarget(detail::ToB2(target_));
}

}  // namespace engine
