#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/routine.h"
#include "engine/time/routine_state.h"

namespace engine {

class Component;
struct TimeState;

// The three points of the frame where waiting routines are resumed.
enum class RoutinePass { FixedUpdate, Frame, EndOfFrame };

// Runs the started routines. A routine runs at once up to its first wait, then resumes in
// the first pass whose kind and time its wait asks for; a wait begun in a frame is over
// in a later frame at the earliest.
class RoutineScheduler {
public:
    // Refused with a log line for a component that is dying or whose object is inactive.
    std::shared_ptr<RoutineState> Start(Component& owner, Routine routine, std::string name);
    // A routine stopped from inside itself ends when it next suspends.
    void Stop(const std::shared_ptr<RoutineState>& state);
    void Stop(const Component& owner, std::string_view name);
    void Stop(const Component& owner);
    size_t count() const;  // routines still running

    void Run(RoutinePass pass, const TimeState& time, uint64_t fixedSteps);
    // Refuses new routines from now on: the run is ending.
    void Close() { closed_ = true; }
    void Clear() {
        routines_.clear();
        held_.clear();
        waitingFixed_ = waitingEndOfFrame_ = 0;
        finished_ = 0;
    }

private:
    // A started routine and the timing of its wait, copied from its frame whenever it
    // suspends, so that a pass looks at no waiting routine's frame before its time comes.
    // Kept to 24 bytes: a pass reads every entry.
    struct Entry {
        RoutineState* state = nullptr;  // held by `held_` at the same index
        double until = 0.0;
        uint64_t frame : 56 = 0;  // 2^56 frames outlast any run
        uint64_t kind : 8 = static_cast<uint8_t>(RoutineWait::Kind::None);
    };
    static_assert(sizeof(Entry) == 24);

    void Resume(size_t index);
    // Whether the entry's wait allows it to go on in the pass (a condition is still to be asked).
    static bool WaitOver(const Entry& entry, RoutinePass pass, const TimeState& time, uint64_t fixedSteps);
    void Finish(RoutineState& state);
    // Keeps the counts below as an entry takes a wait of the kind (listed) or gives it up.
    void Count(uint64_t kind, bool listed);

    std::vector<Entry> routines_;
    std::vector<std::shared_ptr<RoutineState>> held_;
    // Entries listed whose wait is a fixed step's or the frame's end (finished ones included
    // until they are dropped): a pass of either kind with none walks nothing.
    size_t waitingFixed_ = 0;
    size_t waitingEndOfFrame_ = 0;
    size_t finished_ = 0;  // routines finished since the last pass dropped them
    bool closed_ = false;
};

}  // namespace engine
