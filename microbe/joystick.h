#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class Camera;
class Image;
class RectTransform;
}  // namespace engine

namespace Zorv::Control {

// The floating on-screen stick: the ring jumps under the finger, the knob follows the drag
// up to radius, and the deflection gives the steering direction and level.
class Joystick : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler {
public:
    engine::Ref<engine::RectTransform> pointer;      // the knob
    engine::Ref<engine::RectTransform> pointerArea;  // the ring, the knob's parent
    float radius = 100.0f;                           // in the canvas's units

    engine::Vector2 Input() const { return input; }
    float Level() const { return level; }

    void SetColorFull();
    void SetColorHalf();

    void Start() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    // Moves the knob to the touch, keeping it within radius of the ring.
    void PlaceKnob(engine::Vector2 screenPosition);
    engine::Vector2 ClampKnob();

    engine::Vector2 input;
    float level = 0.0f;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Vector3 initAreaPos;
    engine::Color initAreaColor = engine::Color::white();
    engine::Color initPointerColor = engine::Color::white();
    engine::Ref<engine::Image> pointerImage;
    engine::Ref<engine::Image> areaImage;
    engine::Ref<engine::Camera> main;
};

}  // namespace Zorv::Control
