/*
 * Pushes the distance settings into a live b2DistanceJoint, which the inherited Build creates
 * before it calls Apply.
 */
#include "engine/physics/distance_joint2d.h"

#include "engine/physics/physics_internal.h"

namespace engine {

void DistanceJoint2D::SetMaxDistanceOnly(bool value) {
    maxDistanceOnly_ = value;
    ApplyNow();
}

void DistanceJoint2D::Apply(detail::JointContext& context) {
    auto* joint = static_cast<b2DistanceJoint*>(context.joint);
    joint->SetStiffness(0.0f);  // rigid within the limits
    joint->SetDamping(0.0f);
    // With a distance of 3 the range is 0 to 3 when maxDistanceOnly_ is on, else 3 to 3.
    detail::SetLengthLimits(*joint, distance(), maxDistanceOnly_ ? 0.0f : distance(), distance());
}

}  // namespace engine
