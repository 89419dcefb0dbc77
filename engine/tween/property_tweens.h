/*
 * Turns an object's getter and setter into a tween. A concept checks at compile time that the type
 * derives from Object and has the pair; the function then wraps both in lambdas and passes them on
 * with the end value and duration. Numbers, vectors and colours go through PropertyTween, while
 * text creates its own driver in the current TweenSystem. The lambdas take the target as an
 * argument and hold no reference to it.
 */
#pragma once

#include <concepts>
#include <string>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/text_driver.h"
#include "engine/tween/tweens.h"

namespace engine {

// Shortcuts for any object with the matching accessor pair (sprites, images, texts,
// rectangles, cameras, materials). The object is the tween's target.

template <class T>
concept ColorTweenable = std::derived_from<T, Object> && requires(T& t, Color c) {
    { t.color() } -> std::convertible_to<Color>;
    // Need only compile: whatever a setter returns is ignored, here and in the concepts below.
    t.SetColor(c);
};
template <class T>
concept FillTweenable = std::derived_from<T, Object> && requires(T& t, float v) {
    { t.fillAmount() } -> std::convertible_to<float>;
    t.SetFillAmount(v);
};
template <class T>
concept AnchorTweenable = std::derived_from<T, Object> && requires(T& t, Vector2 v) {
    { t.anchoredPosition() } -> std::convertible_to<Vector2>;
    t.SetAnchoredPosition(v);
};
template <class T>
concept SizeTweenable = std::derived_from<T, Object> && requires(T& t, Vector2 v) {
    { t.sizeDelta() } -> std::convertible_to<Vector2>;
    t.SetSizeDelta(v);
};
template <class T>
concept OrthoTweenable = std::derived_from<T, Object> && requires(T& t, float v) {
    { t.orthographicSize() } -> std::convertible_to<float>;
    t.SetOrthographicSize(v);
};
template <class T>
concept TextTweenable = std::derived_from<T, Object> && requires(T& t, std::string s) {
    { t.text() } -> std::convertible_to<std::string>;
    t.SetText(s);
};
template <class T>
concept MaterialTweenable = std::derived_from<T, Object> && requires(T& t, const std::string& name, float v) {
    { t.GetFloat(name) } -> std::convertible_to<float>;
    // The name comes first and must be accepted as a const string, since the lambdas in DOFloat
    // pass their own stored copy.
    t.SetFloat(name, v);
};

template <ColorTweenable T>
Tween DOColor(T& target, Color to, float duration) {
    // The declared return type fixes the tweened type as Color, even where the accessor returns a
    // reference or something merely convertible.
    auto get = [](T& t) -> Color { return t.color(); };
    return tween_detail::PropertyTween(
        target, get, [](T& t, Color c) { t.SetColor(c); }, to, duration);
}

// Only the alpha moves; the colour channels stay as they are at every step.
template <ColorTweenable T>
Tween DOFade(T& target, float alpha, float duration) {
    // Reads the colour again on each write, so a change made to red, green or blue between two
    // steps survives. Alpha is overwritten, so of two tweens that both write it, the later write
    // in a step wins.
    auto set = [](T& t, float a) {
        Color c = t.color();
        c.a = a;
        t.SetColor(c);
    };
    return tween_detail::PropertyTween(
        target, [](T& t) -> float { return t.color().a; }, set, alpha, duration);
}

template <FillTweenable T>
Tween DOFillAmount(T& target, float to, float duration) {
    // The end value is passed on as given; no range is applied here.
    auto get = [](T& t) -> float { return t.fillAmount(); };
    return tween_detail::PropertyTween(
        target, get, [](T& t, float v) { t.SetFillAmount(v); }, to, duration);
}

template <AnchorTweenable T>
Tween DOAnchorPos(T& target, Vector2 to, float duration) {
    // Both axes move together, as one Vector2 value.
    auto get = [](T& t) -> Vector2 { return t.anchoredPosition(); };
    return tween_detail::PropertyTween(
        target, get, [](T& t, Vector2 v) { t.SetAnchoredPosition(v); }, to, duration);
}

template <SizeTweenable T>
Tween DOSizeDelta(T& target, Vector2 to, float duration) {
    auto get = [](T& t) -> Vector2 { return t.sizeDelta(); };
    return tween_detail::PropertyTween(
        target, get, [](T& t, Vector2 v) { t.SetSizeDelta(v); }, to, duration);
}

template <OrthoTweenable T>
Tween DOOrthoSize(T& target, float to, float duration) {
    auto get = [](T& t) -> float { return t.orthographicSize(); };
    return tween_detail::PropertyTween(
        target, get, [](T& t, float v) { t.SetOrthographicSize(v); }, to, duration);
}

template <TextTweenable T>
Tween DOText(T& target, std::string to, float duration, ScrambleMode scramble = ScrambleMode::None) {
    // Returns a copy, which the driver keeps as the old text when it starts; later writes to the
    // target don't alter it.
    auto get = [](T& t) -> std::string { return t.text(); };
    // Takes the string by value so that the text composed for each step can be moved into the
    // setter.
    auto set = [](T& t, std::string s) { t.SetText(std::move(s)); };
    using Access = tween_detail::MemberAccess<T, std::string, decltype(get), decltype(set)>;
    using Driver = tween_detail::TextDriver<Access>;
    // The arguments after the duration match TextDriver's constructor: access, new text, scramble
    // mode.
    return TweenSystem::Current().Create<Driver>(target, duration, Access{get, set}, std::move(to), scramble);
}

// A named float of a material.
template <MaterialTweenable T>
Tween DOFloat(T& target, float to, std::string property, float duration) {
    // Both lambdas capture the name by value because they are used after this call has returned
    // and its parameter is gone.
    auto get = [property](T& t) -> float { return t.GetFloat(property); };
    auto set = [property](T& t, float v) { t.SetFloat(property, v); };
    return tween_detail::PropertyTween(target, get, set, to, duration);
}

}  // namespace engine
