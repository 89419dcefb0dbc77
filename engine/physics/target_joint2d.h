#pragma once

#include "engine/physics/joint2d.h"

namespace engine {

// Pulls an anchor point of its body toward a world target like a spring, with at most
// maxForce. The spring's stiffness follows the body's mass, so the frequency holds
// whatever the body weighs.
class TargetJoint2D : public Joint2D {
public:
    Vector2 anchor() const { return anchor_; }
    void SetAnchor(Vector2 anchor);
    Vector2 target() const { return target_; }
    void SetTarget(Vector2 target);
    // On: the target is set to the anchor's world position when the joint is made.
    bool autoConfigureTarget() const { return autoConfigureTarget_; }
    void SetAutoConfigureTarget(bool value);
    float maxForce() const { return maxForce_; }
    void SetMaxForce(float force);
    // Hertz; must be positive, so the joint always pulls.
    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

protected:
    void Build(detail::JointContext& context) override;
    void Apply(detail::JointContext& context) override;

private:
    Vector2 anchor_{};
    Vector2 target_{};
    bool autoConfigureTarget_ = true;
    float maxForce_ = 1000.0f;
    float frequency_ = 5.0f;
    float dampingRatio_ = 1.0f;
};

}  // namespace engine
