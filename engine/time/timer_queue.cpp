/*
 * Keeps timed calls of component methods by name and fires those that are due. Run first collects
 * the ids of due timers, then looks each one up again before a call, because the called method may
 * change the list. Cancelled timers are marked and then erased, and the pass number keeps a timer
 * added during a Run from firing in that same Run.
 */
#include "engine/time/timer_queue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/method_table.h"

namespace engine {

void TimerQueue::Add(Component& owner, std::string name, double now, float delay, float period,
                     bool repeating) {
    if (closed_ || owner.dying_) return;
    // NaN and infinity would spoil the comparison with the current time, so they become 0 like
    // negatives.
    if (!std::isfinite(delay) || delay < 0.0f) delay = 0.0f;
    if (!std::isfinite(period) || period < 0.0f) period = 0.0f;
    // Stamped with the current pass; the next Run raises pass_ and so lets it fire.
    timers_.push_back(
        {nextId_++, &owner, std::move(name), now + static_cast<double>(delay), period, repeating, pass_});
}

void TimerQueue::Cancel(const Component& owner, std::string_view name) {
    for (auto& t : timers_) {
        if (t.owner == &owner && t.name == name) t.cancelled = true;
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

void TimerQueue::Cancel(const Component& owner) {
    for (auto& t : timers_) {
        if (t.owner == &owner) t.cancelled = true;
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

bool TimerQueue::Has(const Component& owner, std::string_view name) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.cancelled && t.owner == &owner && t.name == name; });
}

bool TimerQueue::Has(const Component& owner) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.cancelled && t.owner == &owner; });
}

void TimerQueue::Run(double now) {
    ++pass_;
    // Copy what a call needs: a method may add or cancel timers, moving the vector.
    std::vector<uint64_t> due;
    for (const auto& t : timers_) {
        if (!t.cancelled && t.pass < pass_ && t.fireTime <= now) due.push_back(t.id);
    }
    for (uint64_t id : due) {
        // Makes up for missed shots: due at 1.0 with period 0.5 and now at 2.2, a timer fires for
        // 1.0, 1.5 and 2.0 as far as kMaxCatchUp allows; what is left waits for the next Run.
        for (int shot = 0; shot < kMaxCatchUp; ++shot) {
            auto it =
                std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
            if (it == timers_.end() || it->cancelled || it->fireTime > now) break;
            // Copied out before the call, after which the iterator may no longer be valid.
            Component* owner = it->owner;
            std::string name = it->name;
            bool again = it->repeating && it->period > 0.0f;
            if (it->repeating) {
                // Steps from the planned time, not from now, so late passes don't add up to drift.
                // With a period of 0 the timer is set to now and fires once a Run.
                it->fireTime = it->period > 0.0f ? it->fireTime + static_cast<double>(it->period) : now;
            } else {
                // Marked before the call so that Has no longer counts it inside the method.
                it->cancelled = true;
            }
            if (!owner->dying_) CallMethodByName(*owner, name);
            if (!again) break;
        }
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

}  // namespace engine
