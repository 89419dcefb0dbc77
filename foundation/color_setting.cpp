/*
 * Sends colour changes through the virtual ApplyColor, which stores the colour and hands it down
 * the tree; grey, alpha, random and animated changes are all built on that call, so overrides see
 * them too.
 */
#include "foundation/color_setting.h"

#include "engine/core/random.h"
#include "engine/tween/tweens.h"

namespace GraphicsWorks::ColorSettings {

void ColorSetting::ApplyColor(engine::Color value) {
    color_ = value;
    // Children can be destroyed while the tree lives; a Ref reads empty then.
    for (auto& child : subSettings) {
        if (ColorSetting* sub = child.Get()) sub->ApplyColor(value);
    }
}

void ColorSetting::ApplyColorGrayScale(float brigtness) {
    // 0.5 gives an opaque mid grey, whatever the alpha was before.
    ApplyColor({brigtness, brigtness, brigtness, 1.0f});
}

void ColorSetting::ApplyAlpha(float alpha) {
    engine::Color current = GetColor();
    current.a = alpha;
    // The children receive this whole colour, not just the alpha, so they take on its red, green
    // and blue.
    ApplyColor(current);
}

void ColorSetting::ApplyColorAnimated(engine::Color target) {
    if (tween_.IsActive()) tween_.Kill(false);
    // The setter hands each step of the change to the children too.
    tween_ =
        engine::Tweens::To(
            *this, [this] { return GetColor(); }, [this](engine::Color c) { ApplyColor(c); }, target, 1.0f)
            .SetEase(engine::Ease::Linear);
}

void ColorSetting::FadeAnimated() {
    engine::Color faded = GetColor();
    faded.a = 0.0f;
    ApplyColorAnimated(faded);
}

void ColorSetting::ApplyRandomColor(bool animated) {
    float h = engine::Random::Range(0.0f, 1.0f);
    float s = engine::Random::Range(0.0f, 1.0f);
    float v = engine::Random::Range(0.0f, 1.0f);
    engine::Color random = engine::Color::HSVToRGB(h, s, v);
    if (animated) {
        ApplyColorAnimated(random);
    } else {
        ApplyColor(random);
    }
}

void ColorSetting::Start() {
    if (randomOnStart) ApplyRandomColor(false);
}

}  // namespace GraphicsWorks::ColorSettings
