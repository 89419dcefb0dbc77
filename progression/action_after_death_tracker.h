#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace Zorv::Microbes {
class Microbe;
}

namespace Zorv::Player::Progress::Trackers {

// Passes a deed on only when the microbe has died already.
class ActionAfterDeathTracker : public engine::Component {
public:
    engine::Ref<Microbes::Microbe> microbe;
    engine::Event<> OnActionAfterDeath;

    void Kill();
};

}  // namespace Zorv::Player::Progress::Trackers
