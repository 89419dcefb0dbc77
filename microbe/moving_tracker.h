#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Zorv::Mechanics {

// How far its object moved during the last frame.
class MovingTracker : public engine::Component {
public:
    engine::Vector2 LastPosition() const { return lastPosition; }
    engine::Vector2 Moving() const { return moving; }

    void Start() override;
    void Update() override;

private:
    engine::Vector2 lastPosition;
    engine::Vector2 moving;
};

}  // namespace Zorv::Mechanics
