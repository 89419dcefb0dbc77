#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine {

// The tints of a selectable's states, cross-faded on its target graphic.
struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // real seconds
};

enum class SelectionState { Normal, Pressed, Disabled };

// Base of the UI controls: interactable or not (its own flag and every canvas group
// above it), pressed while a pointer holds it, and tinting its target graphic (the
// graphic on its own object unless set) by state.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable, enabled, and allowed by the canvas groups above.
    bool IsInteractable() const;

    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }

    SelectionState currentState() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    bool pressed() const { return pressed_; }

private:
    Color TargetTint(SelectionState state) const;
    void StartFade(bool instant);

    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    ColorBlock colors_;
    bool pressed_ = false;
    SelectionState shownState_ = SelectionState::Normal;
    Color fadeFrom_ = Color::white();
    Color fadeTo_ = Color::white();
    float fadeElapsed_ = 0.0f;
    bool fading_ = false;
};

}  // namespace engine
