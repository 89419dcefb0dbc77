/*
 * Turns touches into a steering direction and a level. Start records the resting position and
 * colours, a press moves ring and knob under the finger, a drag moves only the knob, and release
 * restores the rest state. Both touch handlers place the knob first and then call ClampKnob, which
 * limits it and updates the level.
 */
#include "microbe/joystick.h"

#include "engine/core/format.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Zorv::Control {

namespace {

engine::Color WithHalfAlpha(engine::Color color) {
    color.a *= 0.5f;
    return color;
}

// Moves the rect to the world point under the touch, keeping its own depth.
void PlaceAtTouch(engine::RectTransform* rect, engine::Camera* camera, engine::Vector2 screenPosition) {
    if (!rect || !camera) return;
    const engine::Vector3 world = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0.0f});
    rect->transform().SetPosition({world.x, world.y, rect->transform().position().z});
}

}  // namespace

void Joystick::Start() {
    main = engine::Camera::main();
    rectTransform = GetComponent<engine::RectTransform>();
    const engine::Vector3 at = transform().position();
    engine::Log::Info(engine::Format("Joystick at ({0}, {1}, {2})", at.x, at.y, at.z));
    if (engine::RectTransform* area = pointerArea.Get()) {
        // OnPointerUp brings the ring back here.
        initAreaPos = area->transform().localPosition();
        areaImage = area->GetComponent<engine::Image>();
    }
    if (engine::RectTransform* knob = pointer.Get()) pointerImage = knob->GetComponent<engine::Image>();
    // Both colours must be read before SetColorHalf runs, or the dimmed ones would become the full
    // ones.
    if (engine::Image* image = areaImage.Get()) initAreaColor = image->color();
    if (engine::Image* image = pointerImage.Get()) initPointerColor = image->color();
    SetColorHalf();
}

void Joystick::SetColorFull() {
    if (engine::Image* image = areaImage.Get()) image->SetColor(initAreaColor);
    if (engine::Image* image = pointerImage.Get()) image->SetColor(initPointerColor);
}

void Joystick::SetColorHalf() {
    // Computed from the stored colour, not the current one, so repeated calls don't fade further:
    // an alpha of 0.8 gives 0.4 every time.
    if (engine::Image* image = areaImage.Get()) image->SetColor(WithHalfAlpha(initAreaColor));
    if (engine::Image* image = pointerImage.Get()) image->SetColor(WithHalfAlpha(initPointerColor));
}

void Joystick::PlaceKnob(engine::Vector2 screenPosition) {
    PlaceAtTouch(pointer.Get(), main.Get(), screenPosition);
}

// With radius 100, an offset of (120, 160) is 200 long and becomes (60, 80) at level 1; (30, 40)
// stays and gives level 0.5.
engine::Vector2 Joystick::ClampKnob() {
    engine::RectTransform* knob = pointer.Get();
    if (!knob) return {};
    engine::Vector2 offset = knob->anchoredPosition();
    // A radius of zero or less turns the limit off and keeps the level at 0, which also avoids a
    // division by zero.
    if (radius > 0.0f && offset.magnitude() > radius) {
        offset = offset.normalized() * radius;
        knob->SetAnchoredPosition(offset);
    }
    level = radius > 0.0f ? offset.magnitude() / radius : 0.0f;
    return offset;
}

void Joystick::OnPointerDown(engine::PointerEventData& eventData) {
    // The ring moves first because it carries the knob, its child, along.
    PlaceAtTouch(pointerArea.Get(), main.Get(), eventData.position);
    PlaceKnob(eventData.position);
    input = ClampKnob();
    SetColorFull();
}

void Joystick::OnDrag(engine::PointerEventData& eventData) {
    PlaceKnob(eventData.position);
    // Only the direction is kept here; how far the knob is pushed is in level.
    input = ClampKnob().normalized();
}

void Joystick::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    if (engine::RectTransform* knob = pointer.Get())
        knob->transform().SetLocalPosition(engine::Vector3::zero());
    level = 0.0f;
    input = {};
    if (engine::RectTransform* area = pointerArea.Get()) area->transform().SetLocalPosition(initAreaPos);
    SetColorHalf();
}

}  // namespace Zorv::Control
