/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle. Value
 * changes pass through Set, which cleans the number, updates the anchors and may raise the event.
 * Pointer input takes the same path by way of SetNormalizedValue.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

float Slider::Clean(float v) const {
    // NaN would pass through a clamp, so non-finite input, positive infinity included, becomes the
    // minimum.
    if (!std::isfinite(v)) v = minValue_;
    v = Mathf::Clamp(v, minValue_, maxValue_);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    float cleaned = Clean(v);
    if (cleaned == value_) {
        // An unchanged value still refreshes the anchors: after SetRange the same value can sit at
        // another fraction.
        UpdateVisuals();
        return;
    }
    value_ = cleaned;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    // An empty range has no fraction to compute and reads as 0.
    if (maxValue_ == minValue_) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::LerpUnclamped(minValue_, maxValue_, Mathf::Clamp01(v)));
}

// The ends may come in either order. The value is then applied again, so 15 in a new range of 0 to
// 10 becomes 10 and raises the event.
void Slider::SetRange(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) return;
    minValue_ = std::min(min, max);
    maxValue_ = std::max(min, max);
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    SetValue(value_);
}

void Slider::SetDirection(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::Start() {
    UpdateVisuals();
}

// Rewrites only the anchors along the slider's axis and keeps the others. At 0.25 the fill spans 0
// to 0.25 with the handle at 0.25; reversed, the fill spans 0.75 to 1 with the handle at 0.75.
void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect_.Get()) {
        Vector2 min = fill->anchorMin();
        Vector2 max = fill->anchorMax();
        float lo = reversed() ? 1.0f - n : 0.0f;
        float hi = reversed() ? 1.0f : n;
        if (a == 0) {
            min.x = lo;
            max.x = hi;
        } else {
            min.y = lo;
            max.y = hi;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Vector2 min = handle->anchorMin();
        Vector2 max = handle->anchorMax();
        float at = reversed() ? 1.0f - n : n;
        if (a == 0) {
            min.x = max.x = at;
        } else {
            min.y = max.y = at;
        }
        handle->SetAnchors(min, max);
    }
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
    RectTransform* container = nullptr;
    // The handle's parent is preferred, then the fill's; the slider's own rectangle serves when
    // neither has one.
    for (RectTransform* part : {handleRect_.Get(), fillRect_.Get()}) {
        if (container || !part || !part->transform().parent()) continue;
        container = part->transform().parent()->gameObject().GetComponent<RectTransform>();
    }
    if (!container) container = &RectTransform::Of(gameObject());
    UISystem* ui = Runtime::Current().FindSystem<UISystem>();
    Vector2 local;
    if (!ui || !ui->ScreenPointToLocalPoint(*container, eventData.position, local)) return;
    Rect r = container->rect();
    float span = axis() == 0 ? r.width : r.height;
    if (span <= 0.0f) return;
    // In a container from -100 to 100, a pointer at -50 gives 50 / 200 = 0.25. Places beyond the
    // ends are clamped by SetNormalizedValue.
    float n = axis() == 0 ? (local.x - r.x) / span : (local.y - r.y) / span;
    SetNormalizedValue(reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) SetFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Checked on each event, so a control disabled during a drag stops following the pointer.
    if (IsInteractable()) SetFromPointer(eventData);
}

}  // namespace engine
