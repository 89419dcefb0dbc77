#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace Animations {

// An endless wobble of the angle: turns by a random amount, then again, and again.
class RandomRotation : public engine::Component {
public:
    engine::Vector2 rotationBounds{-30.0f, 30.0f};  // degrees
    engine::Vector2 timeBounds{1.0f, 2.0f};         // seconds

    void CreateRotation();

    void Start() override;

private:
    engine::Tween tween;
};

}  // namespace Animations
