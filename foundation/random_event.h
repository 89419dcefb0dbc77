#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Events {

// Raises OnSuccess with a chance, on request and (by default) on its first frame.
class RandomEvent : public engine::Component {
public:
    bool onStart = true;
    float chance = 0.5f;
    engine::Event<> OnSuccess;

    void Start() override;
    // OnSuccess when a uniform draw in [0, 1] is at most chance.
    void DoEvent();
};

}  // namespace Events
