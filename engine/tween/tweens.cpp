/*
 * Forwards the non-template tween calls to the current runtime's system, which is made on first
 * use, so even a query can create it.
 */
#include "engine/tween/tweens.h"

namespace engine {

Tween Tweens::ToText(Object& target, std::function<std::string()> getter,
                     std::function<void(std::string)> setter, std::string to, float duration,
                     ScrambleMode scramble) {
    using Access = tween_detail::FunctionAccess<std::string>;
    using Driver = tween_detail::TextDriver<Access>;
    return TweenSystem::Current().Create<Driver>(
        target, duration, Access{std::move(getter), std::move(setter)}, std::move(to), scramble);
}

Sequence Tweens::CreateSequence() {
    return TweenSystem::Current().CreateSequence();
}

int Tweens::Kill(const Object& target, bool complete) {
    // A tween that an earlier one's callback already ended is left out of the count.
    return TweenSystem::Current().Kill(target, complete);
}

bool Tweens::IsTweening(const Object& target) {
    return TweenSystem::Current().IsTweening(target);
}

void Tweens::SetTweensCapacity(int tweens, int sequences) {
    // Sequences take slots too, and slots come in chunks of 256: from empty, 200 tweens and 100
    // sequences need 300, so 512 are made. Negative counts act as zero.
    TweenSystem::Current().SetCapacity(tweens, sequences);
}

}  // namespace engine
