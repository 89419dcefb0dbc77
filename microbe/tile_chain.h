#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

// Stretches a tiled sprite from its object to a target every frame: its height becomes the
// distance to the target measured in its own space, so it reaches whatever its scale.
class TileChain : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // the one on this object when not set

    void Update() override;
};
