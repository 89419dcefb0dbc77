/*
 * Welds two bodies through a b2WeldJoint, with an optional spring on the turn. The setters reject
 * negative or non-finite values, then retune a live joint through ApplyNow; Build ends in Apply,
 * so values set earlier reach a new joint too.
 */
#include "engine/physics/fixed_joint2d.h"

#include "engine/physics/physics_internal.h"

namespace engine {

FixedJoint2D::FixedJoint2D() : AnchoredJoint2D(true) {}

void FixedJoint2D::SetFrequency(float hertz) {
    if (Refuse("frequency", !detail::IsSane(hertz) || hertz < 0.0f)) return;
    frequency_ = hertz;
    ApplyNow();
}

void FixedJoint2D::SetDampingRatio(float ratio) {
    if (Refuse("dampingRatio", !detail::IsSane(ratio) || ratio < 0.0f)) return;
    dampingRatio_ = ratio;
    ApplyNow();
}

void FixedJoint2D::Build(detail::JointContext& context) {
    b2WeldJointDef def;
    FillDefinition(context, def);
    context.joint = context.world->CreateJoint(&def);
    Apply(context);
}

void FixedJoint2D::Apply(detail::JointContext& context) {
    auto* joint = static_cast<b2WeldJoint*>(context.joint);
    float stiffness = 0.0f, damping = 0.0f;
    // At frequency 0 both values stay 0, which Box2D treats as rigid. Otherwise they depend on the
    // bodies' rotational inertia, so they must be computed again when that changes.
    if (frequency_ > 0.0f) {
        b2AngularStiffness(stiffness, damping, frequency_, dampingRatio_, joint->GetBodyA(),
                           joint->GetBodyB());
    }
    joint->SetStiffness(stiffness);
    joint->SetDamping(damping);
}

}  // namespace engine
