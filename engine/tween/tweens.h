#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/text_driver.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_driver.h"
#include "engine/tween/tween_system.h"

namespace engine {

// The tweening library's front door, on the current runtime's tween system. Every tween is
// tied to a target object: it ends silently when the target is freed, and the target's
// tweens can be killed or asked after together. The shortcuts for transforms, renderers and
// UI live in transform_tweens.h and property_tweens.h.
class Tweens {
public:
    // A value driven from what `getter` reads when the tween starts to `to`, written through
    // `setter` every step. Getter and setter are only called while `target` is alive.
    template <TweenValue V, class Getter, class Setter>
    requires std::convertible_to<std::invoke_result_t<Getter&>, V> && std::invocable<Setter&, V>
    static Tween To(Object& target, Getter getter, Setter setter, V to, float duration) {
        using Driver = tween_detail::ValueDriver<V, tween_detail::FunctionAccess<V>>;
        return TweenSystem::Current().Create<Driver>(target, duration, MakeAccess<V>(getter, setter), to);
    }
    // The same from a given start value instead of the getter's.
    template <TweenValue V, class Getter, class Setter>
    requires std::convertible_to<std::invoke_result_t<Getter&>, V> && std::invocable<Setter&, V>
    static Tween FromTo(Object& target, Getter getter, Setter setter, V from, V to, float duration) {
        using Driver = tween_detail::ValueDriver<V, tween_detail::FunctionAccess<V>>;
        return TweenSystem::Current().Create<Driver>(target, duration, MakeAccess<V>(getter, setter), from,
                                                     to);
    }
    // A text written character by character (see ComposeTweenText).
    static Tween ToText(Object& target, std::function<std::string()> getter,
                        std::function<void(std::string)> setter, std::string to, float duration,
                        ScrambleMode scramble = ScrambleMode::None);

    static Sequence CreateSequence();

    // Kills the target's tweens where they stand, or completes them first (endless ones are
    // just killed); returns the count. Tweens inside sequences are the sequence's and stay.
    static int Kill(const Object& target, bool complete = false);
    static bool IsTweening(const Object& target);

    // Pool sizes; more tweens than this still work.
    static void SetTweensCapacity(int tweens, int sequences);

private:
    template <class V, class Getter, class Setter>
    static tween_detail::FunctionAccess<V> MakeAccess(Getter& getter, Setter& setter) {
        return {std::function<V()>(std::move(getter)), std::function<void(V)>(std::move(setter))};
    }
};

namespace tween_detail {

// A tween of one property of `target`, read and written by two callables taking T&.
template <TweenValue V, class T, class Get, class Set>
Tween PropertyTween(T& target, Get get, Set set, V to, float duration, bool blendable = false) {
    using Access = MemberAccess<T, V, Get, Set>;
    if (blendable)
        return TweenSystem::Current().Create<BlendableDriver<V, Access>>(target, duration, Access{get, set},
                                                                         to);
    return TweenSystem::Current().Create<ValueDriver<V, Access>>(target, duration, Access{get, set}, to);
}

}  // namespace tween_detail
}  // namespace engine
