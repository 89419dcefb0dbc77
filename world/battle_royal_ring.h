#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "world/transform_size_multiplier.h"

namespace engine {
class ParticleSystem;
}

namespace Zorv::World::Areas::BattleRoyal {

class BattleRoyalWorld;

// Sizes the visible ring to the death radius: the scaled transforms shrink from their size
// at the first frame in step with the radius, the particles follow the radius itself. Both
// stop at nothing once the radius is gone.
class BattleRoyalRing : public engine::Component {
public:
    engine::Ref<BattleRoyalWorld> battleRoyalWorld;
    std::vector<engine::Ref<engine::ParticleSystem>> particleRadiusConfig;
    std::vector<TransformSizeMultiplier> transforms;
    float startMaskSize = 400.0f;  // kept as the scenes hold it; nothing reads it

    float StartRadius() const { return startRadius; }

    void Start() override;
    void Update() override;

private:
    float startRadius = 0.0f;
};

}  // namespace Zorv::World::Areas::BattleRoyal
