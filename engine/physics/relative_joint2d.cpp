/*
 * Holds a body at a pose relative to another one through the library's motor joint. The setters
 * check a value, store it and pass it on through ApplyNow; the switch for automatic offsets asks
 * for a rebuild instead, because the offsets are measured only in Build. Stored angles are in
 * degrees and become radians on their way to the library.
 */
#include "engine/physics/relative_joint2d.h"

#include "engine/physics/physics_internal.h"

namespace engine {

void RelativeJoint2D::SetLinearOffset(Vector2 offset) {
    if (Refuse("linearOffset", !detail::IsSane(offset))) return;
    linearOffset_ = offset;
    ApplyNow();
}

void RelativeJoint2D::SetAngularOffset(float degrees) {
    if (Refuse("angularOffset", !detail::IsSane(degrees))) return;
    angularOffset_ = degrees;
    ApplyNow();
}

void RelativeJoint2D::SetAutoConfigureOffset(bool value) {
    autoConfigureOffset_ = value;
    MarkRebuild();
}

void RelativeJoint2D::SetMaxForce(float force) {
    if (Refuse("maxForce", !detail::IsSane(force) || force < 0.0f)) return;
    maxForce_ = force;
    ApplyNow();
}

void RelativeJoint2D::SetMaxTorque(float torque) {
    if (Refuse("maxTorque", !detail::IsSane(torque) || torque < 0.0f)) return;
    maxTorque_ = torque;
    ApplyNow();
}

void RelativeJoint2D::SetCorrectionScale(float scale) {
    if (Refuse("correctionScale", !detail::IsSane(scale) || scale < 0.0f || scale > 1.0f)) return;
    correctionScale_ = scale;
    ApplyNow();
}

void RelativeJoint2D::Build(detail::JointContext& context) {
    // Overwrites offsets set by hand with the present pose. With the other body at (2, 0) turned
    // by 90 degrees and this one at (2, 3), the linear offset becomes (3, 0).
    if (autoConfigureOffset_) {
        linearOffset_ = detail::FromB2(context.other->GetLocalPoint(context.own->GetPosition()));
        angularOffset_ = (context.own->GetAngle() - context.other->GetAngle()) * Mathf::Rad2Deg;
    }
    b2MotorJointDef def;
    // The order matters: the library measures the offset of bodyB in the axes of bodyA.
    def.bodyA = context.other;
    def.bodyB = context.own;
    def.collideConnected = enableCollision();
    def.linearOffset = detail::ToB2(linearOffset_);
    def.angularOffset = angularOffset_ * Mathf::Deg2Rad;
    def.maxForce = maxForce_;
    def.maxTorque = maxTorque_;
    def.correctionFactor = correctionScale_;
    context.joint = context.world->CreateJoint(&def);
}

void RelativeJoint2D::Apply(detail::JointContext& context) {
    auto* joint = static_cast<b2MotorJoint*>(context.joint);
    joint->SetLinearOffset(detail::ToB2(linearOffset_));
    joint->SetAngularOffset(angularOffset_ * Mathf::Deg2Rad);
    joint->SetMaxForce(maxForce_);
    joint->SetMaxTorque(maxTorque_);
    joint->SetCorrectionFactor(correctionScale_);
}

}  // namespace engine
