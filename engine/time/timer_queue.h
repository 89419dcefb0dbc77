#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

// Method-name timers (Component::Invoke and InvokeRepeating), counted in game time. A timer
// added during a pass waits for a later pass, so a delay of 0 never fires inside the call
// that made it. Timers keep running while their component is disabled and end with it.
class TimerQueue {
public:
    // A negative or non-finite delay or period counts as 0; refused once the queue is closed.
    void Add(Component& owner, std::string name, double now, float delay, float period, bool repeating);
    void Cancel(const Component& owner, std::string_view name);
    void Cancel(const Component& owner);
    bool Has(const Component& owner, std::string_view name) const;
    bool Has(const Component& owner) const;
    size_t size() const { return timers_.size(); }

    // Calls the methods of the timers due at `now`; a repeating timer that fell behind
    // catches up by at most kMaxCatchUp calls in one pass.
    void Run(double now);
    // Refuses new timers from now on: the run is ending.
    void Close() { closed_ = true; }
    void Clear() { timers_.clear(); }

private:
    static constexpr int kMaxCatchUp = 100;

    struct Timer {
        uint64_t id;
        Component* owner;
        std::string name;
        double fireTime;
        float period;
        bool repeating;
        uint64_t pass;  // the timer pass that created it; it waits for a later one
        bool cancelled = false;
    };

    std::vector<Timer> timers_;
    uint64_t nextId_ = 1;
    uint64_t pass_ = 0;
    bool closed_ = false;
};

}  // namespace engine
