/*
 * Locks a button for a cooldown and drains a fill image while it runs. A click or a direct
 * StartDelay call launches DelayRoutine, which locks the button, counts down frame by frame and
 * finishes through EndDelay. The lock flag and length are kept outside the coroutine, so OnEnable
 * can finish a cooldown that was cut short.
 */
#include "foundation/delayed_button.h"

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

void DelayedButton::Awake() {
    button_ = GetComponent<engine::Button>();
}

void DelayedButton::Start() {
    if (autoClickDelay) {
        if (engine::Button* target = button_.Get())
            clickListener = target->onClick.AddListener([this] { OnClick(); });
    }
    if (delayOnStart) StartDelay();
}

void DelayedButton::OnClick() {
    StartDelay();
}

void DelayedButton::StartDelay(float length) {
    // Without this stop two routines would count at once, and the older could unlock the button
    // too soon. A replaced cooldown never reaches EndDelay, so OnDelayFinished is not raised for
    // it.
    StopCoroutine(cooldown);
    cooldown = StartCoroutine(DelayRoutine(length));
}

// A cooldown cut short by deactivating the object would leave the button locked for good.
void DelayedButton::OnEnable() {
    if (locked_ && !cooldown.IsRunning()) EndDelay(lockLength_);
}

engine::Routine DelayedButton::DelayRoutine(float length) {
    locked_ = true;
    lockLength_ = length;
    if (engine::Button* target = button_.Get()) target->SetInteractable(false);
    if (engine::Image* fill = delayProgress.Get()) fill->SetEnabled(true);
    float timer = length;
    OnDelayStarted.Invoke(length);
    // A length of zero or less skips the loop, so the button unlocks at once with both signals
    // raised.
    while (timer > 0.0f) {
        timer -= engine::Time::deltaTime();
        // With a length of 2 and 0.5 left, the fill is 0.25.
        if (engine::Image* fill = delayProgress.Get())
            fill->SetFillAmount(length > 0.0f ? timer / length : 0.0f);
        co_await engine::NextFrame{};
    }
    EndDelay(length);
}

void DelayedButton::EndDelay(float length) {
    locked_ = false;
    if (engine::Button* target = button_.Get()) target->SetInteractable(true);
    if (engine::Image* fill = delayProgress.Get()) fill->SetEnabled(false);
    OnDelayFinished.Invoke(length);
}

void DelayedButton::OnDestroy() {
    if (engine::Button* target = button_.Get()) target->onClick.RemoveListener(clickListener);
}
