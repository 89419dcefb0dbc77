#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}
namespace Zorv::Microbes {
class Microbe;
}
namespace Zorv::Microbes::Items {
class ItemPoint;
}

namespace Zorv::Microbes::Control::AI {

// The AI's choice of attack: which of its own item points to use on the victim, what part
// of the victim it aims at, and the victim's weight, which scales the steering toward it.
class ActiveItemPoint {
public:
    engine::Ref<Items::ItemPoint> point;
    engine::Ref<engine::Transform> target;
    float factor = 0.0f;

    // Drops the point and its target; the weight stays that of the last victim found, which
    // still steers a point set between decisions (a virus carrier's).
    void Clear();
    // Picks the available point of self's items that scores best against the victim (the
    // first on a tie); none when no point scores above 0.
    void Choose(const Microbe& self, const Microbe& victim, float weight);
    // The point can hit its target now.
    bool Check() const;
    // Where self should steer to bring the point onto the target, and how much thrust to take
    // off (0 to 1); straight on without a point or target.
    engine::Vector2 GetTargetInput(const Microbe& self, float& levelDrag) const;
};

}  // namespace Zorv::Microbes::Control::AI
