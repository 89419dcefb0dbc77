#pragma once

#include "engine/physics/joint2d.h"

namespace engine {

// Keeps its two anchors at a distance: exactly, or at most with maxDistanceOnly.
class DistanceJoint2D : public LengthJoint2D {
public:
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void SetMaxDistanceOnly(bool value);

protected:
    void Apply(detail::JointContext& context) override;

private:
    bool maxDistanceOnly_ = false;
};

}  // namespace engine
