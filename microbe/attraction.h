#pragma once

#include <memory>

#include "engine/core/object.h"
#include "microbe/physical_interaction.h"

namespace engine {
class TargetJoint2D;
}

namespace Zorv::Mechanics::Physics::Interactions {

// A body point pulled by a target joint of its own; moving the anchor moves the joint's.
class AttractionPoint : public PhysicsBodyPoint {
public:
    using PhysicsBodyPoint::PhysicsBodyPoint;

    engine::Ref<engine::TargetJoint2D> joint;

    void SetAnchor(engine::Vector2 value) override;
};

// Each body is pulled, with at most its own maximum force, from its anchor toward the other
// body's anchor: a target joint on each side whose target follows the other point.
class Attraction : public PhysicalInteraction {
public:
    // A new bond object named "<body 1><=(A)=><body 2>" holding the attraction; none when
    // either point has no body.
    static Attraction* CreateInteraction(std::shared_ptr<AttractionPoint> first,
                                         std::shared_ptr<AttractionPoint> second);

    // The points as attraction points; none for a point of another kind.
    std::shared_ptr<AttractionPoint> Point1() const;
    std::shared_ptr<AttractionPoint> Point2() const;
    // The maximum force of the first and the second point's joint.
    float MaxForce1() const;
    void SetMaxForce1(float force);
    float MaxForce2() const;
    void SetMaxForce2(float force);

    void CreateInteraction() override;
    void DestroyInteraction() override;
    void Update() override;

private:
    // Each joint targets the other point, so the pull starts with the first step.
    void AimJoints();
};

}  // namespace Zorv::Mechanics::Physics::Interactions
