/*
 * Turns a frequency and damping ratio into the stiffness and damping of the library's distance
 * joint.
 */
#include "engine/physics/spring_joint2d.h"

#include "engine/physics/physics_internal.h"

namespace engine {

void SpringJoint2D::SetFrequency(float hertz) {
    if (Refuse("frequency", !detail::IsSane(hertz) || hertz < 0.0f)) return;
    frequency_ = hertz;
    ApplyNow();
}

void SpringJoint2D::SetDampingRatio(float ratio) {
    if (Refuse("dampingRatio", !detail::IsSane(ratio) || ratio < 0.0f)) return;
    dampingRatio_ = ratio;
    ApplyNow();
}

void SpringJoint2D::Apply(detail::JointContext& context) {
    auto* joint = static_cast<b2DistanceJoint*>(context.joint);
    float stiffness = 0.0f, damping = 0.0f;
    // At frequency 0 both values stay 0, which selects the rigid case below.
    if (frequency_ > 0.0f) {
        b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, joint->GetBodyA(),
                          joint->GetBodyB());
    }
    joint->SetStiffness(stiffness);
    joint->SetDamping(damping);
    // A spring stretches freely; without a frequency it holds its length rigidly.
    bool rigid = stiffness <= 0.0f;
    // Limits of 0 and b2_maxFloat leave the length to the spring; setting both to distance()
    // leaves no play.
    detail::SetLengthLimits(*joint, distance(), rigid ? distance() : 0.0f, rigid ? distance() : b2_maxFloat);
}

}  // namespace engine
