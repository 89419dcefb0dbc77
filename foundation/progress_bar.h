#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

// An animated fill bar (the HUD's HP and XP bars) with an optional handle moved along x
// between two points and an optional text of the value.
class ProgressBar : public engine::Component {
public:
    float maxValue = 100.0f;
    float moveTime = 0.2f;  // seconds
    engine::Ref<engine::RectTransform> slider;
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<engine::Transform> finishPoint;
    engine::Ref<engine::Image> bar;
    engine::Ref<engine::Text> text;
    std::string textFormat = "{0:0}";
    bool animated = true;
    // A fall runs the bar full, empties it and fills it to the new value.
    bool neverFalls = false;

    engine::Event<> OnProgressLeft;
    engine::Event<> OnProgressStay;

    float Value() const { return value; }
    // Kept in 0..maxValue; the text shows the value asked for.
    void SetValue(float v);
    // The share filled; 0 for a bar without range.
    float Percent() const;
    void ChangeValue(float delta) { SetValue(value + delta); }

private:
    void MoveSlider(float fraction);
    void Fill(float fraction, bool fell);

    float value = 0.0f;
    // The running single fill, the image it fills and its time, so that the next change
    // can send it to the new value instead of making another.
    engine::Tween fillTween;
    engine::Image* fillTarget = nullptr;
    float fillTime = 0.0f;
    // The value and format the text was last written from, and what that wrote: HP bars are
    // told their value every frame, and the same value formats to the same text.
    float shownValue = 0.0f;
    std::string shownFormat;
    std::string shownText;
};
