#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue shown by a fill rectangle that stretches along
// the direction and a handle placed at the value (both through their anchors). A press
// or a drag sets the value from the pointer's place along the handle's (or fill's) parent.
class Slider : public Selectable, public IDragHandler {
public:
    float value() const { return value_; }
    void SetValue(float v);  // raises onValueChanged when the value changes
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    SliderDirection direction() const { return direction_; }
    void SetDirection(SliderDirection d);

    RectTransform* fillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* rect);

    Event<float> onValueChanged;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void Start() override;

private:
    float Clean(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& eventData);
    bool reversed() const {
        return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    }
    int axis() const {
        return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0
                                                                                                        : 1;
    }

    float value_ = 0.0f;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

}  // namespace engine
