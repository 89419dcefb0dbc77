#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"
#include "foundation/signals.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

// A button that locks itself for a cooldown after a press, showing the time left as a
// draining fill.
class DelayedButton : public engine::Component {
public:
    engine::Ref<engine::Image> delayProgress;
    float delay = 1.0f;
    bool delayOnStart = false;
    bool autoClickDelay = true;
    FloatSignal OnDelayStarted;
    FloatSignal OnDelayFinished;

    engine::Button* button() const { return button_.Get(); }

    void StartDelay() { StartDelay(delay); }
    // A cooldown of this length; a running one is replaced.
    void StartDelay(float length);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine DelayRoutine(float length);
    void OnClick();
    void EndDelay(float length);

    engine::Ref<engine::Button> button_;
    engine::RoutineHandle cooldown;
    // Set while a cooldown holds the button locked; a deactivation ends its routine early.
    bool locked_ = false;
    float lockLength_ = 0.0f;
    engine::ListenerId clickListener = 0;
};
