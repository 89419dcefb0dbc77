#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace engine {
class Transform;
}

namespace Zorv::Mechanics::Spawn {

// One thing a random scatter may make, weighted by its chance.
struct SpawnOption {
    float chance = 0.0f;
    engine::Template obj;

    float Chance() const { return chance; }
    const engine::Template& Obj() const { return obj; }
};

// Scatters objects around a centre when it is created: a random count, each a weighted
// random choice at a random distance, turned and scaled at random. The bounds are ranges
// from x to y.
class RandomSpawn : public engine::Component {
public:
    std::vector<SpawnOption> options;
    engine::Vector2 radiusBounds;
    engine::Vector2 scaleBounds{1.0f, 1.0f};
    engine::Vector2 rotatingBounds;
    engine::Vector2 awakeSpawnBounds;
    engine::Ref<engine::Transform> target;  // the centre; its own place when none is set
    engine::Ref<engine::Transform> parent;

    void Spawn();
    // Each option with a probability in proportion to its chance; none only for no options.
    const SpawnOption* GetRandomOption() const;

    void Awake() override;
};

}  // namespace Zorv::Mechanics::Spawn
