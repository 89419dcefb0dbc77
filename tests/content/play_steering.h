#pragma once

#include <functional>

#include "engine/core/math.h"

class Food;
namespace engine {
class InputSystem;
}
namespace Zorv::Microbes {
class Microbe;
}

namespace playtest {

// Holds the arrow keys that turn the body's velocity toward a point: aiming at where it
// should be going rather than where the point is keeps the body from circling it.
void HoldKeysToward(engine::InputSystem& input, const Zorv::Microbes::Microbe& player,
                    engine::Vector2 target);
void ReleaseKeys(engine::InputSystem& input);
// The nearest food in the scene nobody has eaten yet, of the wanted kind or of any.
Food* NearestFood(const Zorv::Microbes::Microbe& player, const std::function<bool(const Food&)>& wanted = {});

}  // namespace playtest
