#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Zorv::Microbes::Control::AI {

// The computer's control of a microbe. What item points need of it so far: whether its
// brain exists yet, and the signal raised once it does.
class AIController : public engine::Component {
public:
    engine::Event<> OnInitialized;

    bool IsInitialized() const { return initialized; }

protected:
    bool initialized = false;
};

}  // namespace Zorv::Microbes::Control::AI
