#include "engine/tween/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace engine {

namespace {

constexpr float kPi = Mathf::PI;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2.0f * kPi / 3.0f;       // a period of 0.3
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;  // a period of 0.45 over each half
constexpr float kFlashHalfWaves = 3.0f;

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out from a power curve: the in curve on the first half, its mirror on the second.
float InOutPower(float t, float power) {
    if (t < 0.5f) return std::pow(2.0f, power - 1.0f) * std::pow(t, power);
    return 1.0f - std::pow(-2.0f * t + 2.0f, power) / 2.0f;
}

float OutPower(float t, float power) {
    return 1.0f - std::pow(1.0f - t, power);
}

// The flash family is ours: the value flickers between its start and its end in three
// half-waves of a squared sine, reaching the end at a third of the wave, falling back to
// the start at two thirds and ending at the end. Flash runs the wave in even time;
// in-flash, out-flash and in-out-flash run it on quadratic in, out and in-out time, so the
// flickers crowd toward the end, the start, or both ends.
float FlashWave(float t) {
    float s = std::sin(kFlashHalfWaves * kPi * t / 2.0f);
    return s * s;
}

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return OutPower(t, 2.0f);
        case Ease::InOutQuad:
            return InOutPower(t, 2.0f);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return OutPower(t, 3.0f);
        case Ease::InOutCubic:
            return InOutPower(t, 3.0f);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return OutPower(t, 4.0f);
        case Ease::InOutQuart:
            return InOutPower(t, 4.0f);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return OutPower(t, 5.0f);
        case Ease::InOutQuint:
            return InOutPower(t, 5.0f);
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic: {
            float wave = std::sin((20.0f * t - 11.125f) * kElasticInOut);
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * wave) / 2.0f
                            : std::pow(2.0f, -20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
        }
        case Ease::InBack:
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            float u = 2.0f * t;
            if (t < 0.5f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
            u -= 2.0f;
            return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
        case Ease::Flash:
            return FlashWave(t);
        case Ease::InFlash:
            return FlashWave(t * t);
        case Ease::OutFlash:
            return FlashWave(OutPower(t, 2.0f));
        case Ease::InOutFlash:
            return FlashWave(InOutPower(t, 2.0f));
    }
    return t;  // a number outside the list eases linearly
}

}  // namespace

float EaseValue(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    if (t >= 1.0f) return 1.0f;
    return Evaluate(ease, t);
}

}  // namespace engine
