#pragma once

#include "engine/physics/joint2d.h"

namespace engine {

// A spring between its two anchors with a rest length; a frequency of 0 makes it rigid.
class SpringJoint2D : public LengthJoint2D {
public:
    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

protected:
    void Apply(detail::JointContext& context) override;

private:
    float frequency_ = 1.0f;
    float dampingRatio_ = 0.0f;
};

}  // namespace engine
