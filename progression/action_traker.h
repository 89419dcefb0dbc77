#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Zorv::Player::Progress::Trackers {

// A deed passed on while tracking is on.
class ActionTraker : public engine::Component {
public:
    bool tracking = true;
    engine::Event<> OnTracked;

    bool Tracking() const { return tracking; }
    void SetTracking(bool value) { tracking = value; }
    void Track() {
        if (tracking) OnTracked.Invoke();
    }
};

}  // namespace Zorv::Player::Progress::Trackers
