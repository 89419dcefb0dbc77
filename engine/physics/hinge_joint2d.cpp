/*
 * Drives a b2RevoluteJoint with optional limits and motor. Angles and speeds are kept in degrees
 * and converted to radians only in Apply, and jointAngle converts back. Setters store their value
 * even when no joint exists; Build ends in Apply, which hands them all over.
 */
#include "engine/physics/hinge_joint2d.h"

#include "engine/physics/physics_internal.h"

namespace engine {

HingeJoint2D::HingeJoint2D() : AnchoredJoint2D(true) {}

void HingeJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    ApplyNow();
}

void HingeJoint2D::SetMotor(JointMotor2D motor) {
    if (Refuse("motor", !detail::IsSane(motor.motorSpeed) || !detail::IsSane(motor.maxMotorTorque) ||
                            motor.maxMotorTorque < 0.0f)) {
        return;
    }
    motor_ = motor;
    ApplyNow();
}

void HingeJoint2D::SetUseLimits(bool use) {
    useLimits_ = use;
    ApplyNow();
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
    if (Refuse("limits",
               !detail::IsSane(limits.min) || !detail::IsSane(limits.max) || limits.min > limits.max)) {
        return;
    }
    limits_ = limits;
    ApplyNow();
}

float HingeJoint2D::jointAngle() const {
    auto* joint = static_cast<b2RevoluteJoint*>(detail::PhysicsAccess::State(*this).joint);
    // Without a library joint the angle reads 0; a joint angle of pi/2 radians reads 90.
    return joint ? joint->GetJointAngle() * Mathf::Rad2Deg : 0.0f;
}

void HingeJoint2D::Build(detail::JointContext& context) {
    b2RevoluteJointDef def;
    FillDefinition(context, def);
    context.joint = context.world->CreateJoint(&def);
    Apply(context);
}

void HingeJoint2D::Apply(detail::JointContext& context) {
    auto* joint = static_cast<b2RevoluteJoint*>(context.joint);
    // Box2D asserts that the lower limit is not above the upper one, which the check in SetLimits
    // ensures. A limit of 180 degrees is passed as about 3.14159.
    joint->SetLimits(limits_.min * Mathf::Deg2Rad, limits_.max * Mathf::Deg2Rad);
    joint->EnableLimit(useLimits_);
    joint->SetMotorSpeed(motor_.motorSpeed * Mathf::Deg2Rad);
    joint->SetMaxMotorTorque(motor_.maxMotorTorque);
    joint->EnableMotor(useMotor_);
}

}  // namespace engine
