#pragma once

#include <cmath>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/time/time.h"
#include "microbe/motion.h"

namespace bench {

// Steers its body round in a slow circle, one Move per fixed step, as a controller would.
class CircleSteering : public engine::Component {
public:
    engine::Ref<MicrobeMotion> motion;
    float phase = 0.0f;  // radians

    void FixedUpdate() override {
        phase += engine::Time::fixedDeltaTime() * 0.5f;
        if (motion) motion->Move({std::cos(phase), std::sin(phase), 0.0f}, 1.0f);
    }
};

}  // namespace bench
