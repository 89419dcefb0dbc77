/*
 * Derives a state from the flags and the press, and fades the target graphic towards that state's
 * tint. Each state change stores shownState_ before calling StartFade, which reads it to pick the
 * goal; Update then advances the fade.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // Forgets the press, so turning the control back on doesn't show it as still held.
    if (!on) pressed_ = false;
    if (isActiveAndEnabled()) {
        shownState_ = currentState();
        StartFade(false);
    }
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && GroupStateOf(gameObject()).interactable;
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = targetGraphic_.Get()) return g;
    return GetComponent<Graphic>();
}

SelectionState Selectable::currentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    return pressed_ ? SelectionState::Pressed : SelectionState::Normal;
}

Color Selectable::TargetTint(SelectionState state) const {
    Color c = state == SelectionState::Disabled  ? colors_.disabledColor
              : state == SelectionState::Pressed ? colors_.pressedColor
                                                 : colors_.normalColor;
    c = c * colors_.colorMultiplier;
    // A multiplier above 1 can overshoot: 0.78 times 2 is 1.56 and becomes 1.
    return {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), Mathf::Clamp01(c.a)};
}

void Selectable::StartFade(bool instant) {
    Graphic* graphic = targetGraphic();
    if (!graphic) return;
    fadeTo_ = TargetTint(shownState_);
    // A zero duration counts as instant, so it starts no fade for Update to divide by.
    if (instant || colors_.fadeDuration <= 0.0f) {
        graphic->SetTint(fadeTo_);
        fading_ = false;
        return;
    }
    // Starts from the tint on show, so a fade interrupted halfway turns without a jump.
    fadeFrom_ = graphic->tint();
    fadeElapsed_ = 0.0f;
    fading_ = true;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    shownState_ = currentState();
    StartFade(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    if (!pressed_) return;
    pressed_ = false;
    shownState_ = currentState();
    StartFade(false);
}

void Selectable::OnEnable() {
    shownState_ = currentState();
    StartFade(true);
}

void Selectable::OnDisable() {
    pressed_ = false;
    fading_ = false;
    // Update no longer runs to change the tint, so the graphic is left at the normal one.
    if (Graphic* graphic = targetGraphic()) graphic->SetTint(TargetTint(SelectionState::Normal));
}

void Selectable::Update() {
    // Polled, because a canvas group above can change without calling this component.
    SelectionState state = currentState();
    if (state != shownState_) {
        shownState_ = state;
        StartFade(false);
    }
    if (!fading_) return;
    Graphic* graphic = targetGraphic();
    if (!graphic) {
        fading_ = false;
        return;
    }
    // Unscaled time keeps fades running while game time is paused. After 0.05 of 0.1 seconds t is
    // 0.5.
    fadeElapsed_ += Time::unscaledDeltaTime();
    float t = Mathf::Clamp01(fadeElapsed_ / colors_.fadeDuration);
    graphic->SetTint(Color::Lerp(fadeFrom_, fadeTo_, t));
    if (t >= 1.0f) fading_ = false;
}

}  // namespace engine
