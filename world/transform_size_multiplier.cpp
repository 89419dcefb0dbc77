/*
 * Sets the x and y scale to initValue times the multiplier, so repeated calls don't compound, and
 * z to 0.
 */
#include "world/transform_size_multiplier.h"

#include "engine/core/transform.h"

namespace Zorv::World::Areas::BattleRoyal {

void TransformSizeMultiplier::SetMultiplier(float m) {
    multiplier = m;
    if (engine::Transform* scaled = transform.Get())
        scaled->SetLocalScale({initValue * m, initValue * m, 0.0f});
}

}  // namespace Zorv::World::Areas::BattleRoyal
