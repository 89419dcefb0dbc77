#pragma once

#include "engine/core/object.h"

namespace engine {
class Transform;
}

namespace Zorv::World::Areas::BattleRoyal {

// Scales a transform evenly by a multiplier of its starting size.
struct TransformSizeMultiplier {
    float initValue = 1.0f;
    engine::Ref<engine::Transform> transform;

    float Multiplier() const { return multiplier; }
    // Sets the local scale to initValue x m across, none in depth.
    void SetMultiplier(float m);

private:
    float multiplier = 1.0f;
};

}  // namespace Zorv::World::Areas::BattleRoyal
