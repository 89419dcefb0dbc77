#pragma once

namespace engine {

// Numbered as the game refers to them by number (in-flash is 33).
enum class Ease : int {
    Linear = 1,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

static_assert(static_cast<int>(Ease::Linear) == 1 && static_cast<int>(Ease::InOutBounce) == 31 &&
              static_cast<int>(Ease::Flash) == 32 && static_cast<int>(Ease::InFlash) == 33 &&
              static_cast<int>(Ease::OutFlash) == 34 && static_cast<int>(Ease::InOutFlash) == 35);

// What a tween eases with unless told otherwise. Sequences run their timeline linearly.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress at t in [0, 1] (clamped). Every ease gives exactly 0 at 0 and 1 at 1;
// back and elastic overshoot in between, bounce and the flash family turn back.
float EaseValue(Ease ease, float t);

}  // namespace engine
