#pragma once

#include "engine/physics/joint2d.h"

namespace engine {

// Holds the two bodies in the pose they had when it was made; a frequency above 0 lets
// the turn spring back instead of holding rigidly.
class FixedJoint2D : public AnchoredJoint2D {
public:
    FixedJoint2D();

    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

protected:
    void Build(detail::JointContext& context) override;
    void Apply(detail::JointContext& context) override;

private:
    float frequency_ = 0.0f;
    float dampingRatio_ = 0.0f;
};

}  // namespace engine
