#include "engine/ads/deferred_calls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"

namespace engine::ads {

namespace {
// Frame times are sums of float steps: a call due at 1 s must not miss the frame at 0.9999995 s.
constexpr double kTolerance = 1e-5;

const TimeState* Clock() {
    const Runtime* runtime = Runtime::TryCurrent();
    return runtime ? &runtime->time() : nullptr;
}
}  // namespace

void DeferredCalls::Post(std::function<void()> call, double delaySeconds) {
    const TimeState* clock = Clock();
    const double delay = std::isfinite(delaySeconds) && delaySeconds > 0.0 ? delaySeconds : 0.0;
    entries_.push_back({clock ? clock->frameCount : 0, (clock ? clock->unscaledTime : 0.0) + delay,
                        nextOrder_++, std::move(call)});
}

void DeferredCalls::RunDue() {
    const TimeState* clock = Clock();
    if (!clock) return;
    auto due = std::stable_partition(entries_.begin(), entries_.end(), [clock](const Entry& e) {
        return e.frame >= clock->frameCount || e.due > clock->unscaledTime + kTolerance;
    });
    std::vector<Entry> ready(std::make_move_iterator(due), std::make_move_iterator(entries_.end()));
    entries_.erase(due, entries_.end());
    std::sort(ready.begin(), ready.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Calls may post more; those wait for a later frame.
    for (Entry& entry : ready) entry.call();
}

}  // namespace engine::ads
