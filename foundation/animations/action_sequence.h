#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Animations {

struct DelayedAction {
    std::string name;    // for the editor only
    float delay = 0.0f;  // seconds before this action, from the one before it
    engine::Event<> OnAction;
};

// A timed list of signals: each action is raised its delay after the one before, pass after
// pass. Step() also runs the current action at once (buttons bind to it).
class ActionSequence : public engine::Component {
public:
    bool autoStep = true;
    float lockTime = 0.0f;  // seconds after a step in which further steps are ignored
    float startDelay = 0.0f;
    std::vector<DelayedAction> actions;
    int loops = -1;  // -1: endless; 0: no automatic start; n > 0: n passes
    float delayMultiplier = 1.0f;
    float delayMultiplierPerLoop = 1.0f;

    // Sets the passes and starts as on the first frame.
    void Start(int passes);
    void Step();
    void UnlockStep() { lockStep = false; }
    int ActionID() const { return actionID; }

    void Start() override;
    const engine::MethodTable* Methods() const override;

private:
    void ScheduleStep(float delay);

    int actionID = 0;
    bool lockStep = false;
};

}  // namespace Animations
