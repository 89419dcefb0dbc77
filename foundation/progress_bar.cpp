#include "foundation/progress_bar.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/format.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/tween/property_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

float ProgressBar::Percent() const {
    // A bar of no range (maxValue 0) would divide 0 by 0.
    return maxValue > 0.0f ? value / maxValue : 0.0f;
}

void ProgressBar::SetValue(float v) {
    const float previous = value;
    value = maxValue > 0.0f && v > 0.0f ? std::min(v, maxValue) : 0.0f;
    const float fraction = Percent();
    MoveSlider(fraction);
    Fill(fraction, v < previous);
    if (engine::Text* field = text.Get()) {
        // Written again unless the field still shows what the same value and format wrote.
        if (std::bit_cast<uint32_t>(v) != std::bit_cast<uint32_t>(shownValue) || textFormat != shownFormat ||
            field->text() != shownText || shownText.empty()) {
            shownValue = v;
            shownFormat = textFormat;
            shownText = engine::Format(textFormat, v);
            field->SetText(shownText);
        }
    }
    (value > 0.0f ? OnProgressStay : OnProgressLeft).Invoke();
}

void ProgressBar::MoveSlider(float fraction) {
    engine::RectTransform* handle = slider.Get();
    engine::Transform* start = startPoint.Get();
    engine::Transform* finish = finishPoint.Get();
    if (!handle || !start || !finish) return;
    engine::Transform& moved = handle->transform();
    const float x = start->position().x + fraction * (finish->position().x - start->position().x);
    engine::Tweens::Kill(moved);
    if (animated) {
        engine::DOMoveX(moved, x, moveTime);
    } else {
        engine::Vector3 at = moved.position();
        at.x = x;
        moved.SetPosition(at);
    }
}

void ProgressBar::Fill(float fraction, bool fell) {
    engine::Image* fill = bar.Get();
    if (!fill) return;
    const bool single = animated && !(fell && neverFalls);
    // A bar hit every frame would otherwise free and make a tween a hit; the bar is the only
    // one to tween its fill, so moving the running fill's end is the same as a fresh fill.
    if (single && fillTarget == fill && fillTime == moveTime && fillTween.Retarget(fraction)) return;
    engine::Tweens::Kill(*fill);
    fillTween = {};
    fillTarget = nullptr;
    if (!animated) {
        fill->SetFillAmount(fraction);
    } else if (!single) {
        engine::DOFillAmount(*fill, 1.0f, moveTime);
        engine::DOFillAmount(*fill, 0.0f, moveTime).SetDelay(moveTime);
        engine::DOFillAmount(*fill, fraction, moveTime).SetDelay(2.0f * moveTime);
    } else {
        fillTween = engine::DOFillAmount(*fill, fraction, moveTime);
        fillTarget = fill;
        fillTime = moveTime;
    }
}
