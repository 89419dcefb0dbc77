/*
 * Starts, resumes and ends coroutines on behalf of components. Two lists run in step: routines_
 * holds the compact timing of each wait, held_ the shared state at the same index. Start appends
 * to both and resumes at once; Resume copies the new wait out of the promise, and Run uses that
 * copy to choose whom to resume in a pass. Finish frees a frame but leaves its entry, so indexes
 * stay good during a walk; the end of Run drops such entries from both lists together.
 */
#include "engine/time/routine_scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefetch.h"
#include "engine/time/time.h"

namespace engine {

// Null means refused; a state returned may already be finished, since the routine runs up to its
// first wait inside this call.
std::shared_ptr<RoutineState> RoutineScheduler::Start(Component& owner, Routine routine, std::string name) {
    if (!routine.valid()) return nullptr;
    if (closed_ || owner.dying_ || !owner.gameObject().activeInHierarchy()) {
        Log::ErrorFormat("Coroutine couldn't be started because the game object '{0}' is inactive!",
                         owner.gameObject().name);
        return nullptr;
    }
    // Lets the Stop overloads that take an owner skip the search for components that never started
    // one.
    owner.startedRoutine_ = true;
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->owner = &owner;
    state->name = std::move(name);
    routines_.push_back(Entry{state.get()});
    held_.push_back(state);
    // Both lists must hold the routine first: Resume finds it by index, and the body may itself
    // start others.
    Resume(routines_.size() - 1);
    return state;
}

// Finished entries stay listed until a Run drops them, so the list's size could be too high.
size_t RoutineScheduler::count() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                             [](const Entry& entry) { return !entry.state->finished; }));
}

// Only two kinds are counted; the rest return without effect.
void RoutineScheduler::Count(uint64_t kind, bool listed) {
    size_t* waiting = nullptr;
    if (kind == static_cast<uint64_t>(RoutineWait::Kind::FixedUpdate)) waiting = &waitingFixed_;
    if (kind == static_cast<uint64_t>(RoutineWait::Kind::EndOfFrame)) waiting = &waitingEndOfFrame_;
    if (!waiting) return;
    if (listed) {
        ++*waiting;
    } else {
        --*waiting;
    }
}

void RoutineScheduler::Finish(RoutineState& state) {
    // Marked before the frame is destroyed: destructors of its locals may call Stop on this
    // routine, which then returns early.
    state.finished = true;
    ++finished_;
    if (state.handle) {
        state.handle.destroy();
        state.handle = {};
    }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->finished) return;
    // Set even while the routine runs, as Resume reads it once the body suspends and finishes the
    // routine then.
    state->stopped = true;
    if (state->running) return;  // freed when the running resume returns
    Finish(*state);
}

void RoutineScheduler::Stop(const Component& owner, std::string_view name) {
    if (!owner.startedRoutine_) return;
    // Taken first: a routine's frame, destroyed, may start or stop others.
    std::vector<std::shared_ptr<RoutineState>> matches;
    // Names need not be unique: all of the owner's routines with this name are stopped.
    for (const auto& state : held_) {
        if (state->owner == &owner && state->name == name) matches.push_back(state);
    }
    for (const auto& state : matches) Stop(state);
}

void RoutineScheduler::Stop(const Component& owner) {
    if (!owner.startedRoutine_) return;  // most components never start one, and many are freed a frame
    std::vector<std::shared_ptr<RoutineState>> matches;
    for (const auto& state : held_) {
        if (state->owner == &owner) matches.push_back(state);
    }
    for (const auto& state : matches) Stop(state);
}

void RoutineScheduler::Resume(size_t index) {
    // Held by its entry until a pass drops it finished; routines started meanwhile may move
    // the entries, never the state.
    RoutineState& state = *routines_[index].state;
    if (!state.handle || state.finished) return;
    state.running = true;
    state.handle.resume();
    state.running = false;
    // Readable even after the body has ended, because final_suspend keeps the frame.
    auto& promise = state.handle.promise();
    if (promise.error) {
        // Thrown again only to reach its message; the handlers swallow it, so one failing routine
        // doesn't end the pass.
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            Log::ErrorFormat("Routine '{0}' on {1} failed: {2}", state.name, state.owner->gameObject().name,
                             e.what());
        } catch (...) {
            Log::ErrorFormat("Routine '{0}' on {1} failed", state.name, state.owner->gameObject().name);
        }
        state.stopped = true;
    }
    if (state.handle.done() || state.stopped) return Finish(state);
    // Looked up only now: the body may have started routines and made the vector reallocate.
    Entry& entry = routines_[index];
    const auto kind = static_cast<uint64_t>(promise.wait.kind);
    // A routine going from NextFrame to FixedUpdate raises waitingFixed_ by one; one that repeats
    // the same kind leaves the counts alone.
    if (entry.kind != kind) {
        Count(entry.kind, false);
        Count(kind, true);
        entry.kind = kind;
    }
    entry.frame = promise.wait.frame;
    entry.until = promise.wait.until;
}

namespace {
// How far ahead of itself a pass asks for the state of a routine it will read.
constexpr size_t kStatesAhead = 4;
}  // namespace

bool RoutineScheduler::WaitOver(const Entry& entry, RoutinePass pass, const TimeState& time,
                                uint64_t fixedSteps) {
    using Kind = RoutineWait::Kind;
    switch (static_cast<Kind>(entry.kind)) {
        case Kind::FixedUpdate:
            // A wait begun at step count 7 is over once the count reaches 8.
            return pass == RoutinePass::FixedUpdate && fixedSteps > entry.frame;
        case Kind::EndOfFrame:
            // No frame test here: a wait begun earlier in a frame can end in that same frame's
            // pass.
            return pass == RoutinePass::EndOfFrame;
        default:
            // A wait begun in frame 100 is looked at from frame 101 on, even if its time is
            // already up.
            if (pass != RoutinePass::Frame || time.frameCount <= entry.frame) return false;
            switch (static_cast<Kind>(entry.kind)) {
                case Kind::GameSeconds:
                    return time.time >= entry.until;
                case Kind::RealSeconds:
                    return time.realtimeSinceStartup >= entry.until;
                default:
                    return true;  // a condition or a routine waited for is asked
            }
    }
}

void RoutineScheduler::Run(RoutinePass pass, const TimeState& time, uint64_t fixedSteps) {
    using Kind = RoutineWait::Kind;
    const bool none = (pass == RoutinePass::FixedUpdate && waitingFixed_ == 0) ||
                      (pass == RoutinePass::EndOfFrame && waitingEndOfFrame_ == 0);
    // Fixed before the walk: routines started by a resumed one are appended past it and wait for a
    // later pass.
    const size_t count = none ? 0 : routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        // Each state lives apart: the one a few entries on is asked for now if it will be read.
        const size_t ahead = i + kStatesAhead;
        if (ahead < count && ahead < routines_.size() && WaitOver(routines_[ahead], pass, time, fixedSteps))
            PrefetchRead(routines_[ahead].state);
        const Entry& entry = routines_[i];
        if (!WaitOver(entry, pass, time, fixedSteps)) continue;
        const auto kind = static_cast<Kind>(entry.kind);
        if (kind == Kind::Condition || kind == Kind::Routine) {
            const RoutineState& state = *entry.state;
            // The condition lives in the frame, which is gone if the routine was stopped earlier
            // in this walk.
            if (state.finished || !state.handle) continue;
            const auto& condition = state.handle.promise().wait.condition;
            // An empty condition counts as met.
            if (condition && !condition()) continue;
        }
        Resume(i);
    }
    if (finished_ == 0) return;
    // Closes the gaps in place and keeps the order: with the second of three finished, the third
    // moves from index 2 to 1 and the lists shrink to 2.
    size_t kept = 0;
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i].state->finished) {
            // Given up only here, since Finish leaves the waiting counts alone.
            Count(routines_[i].kind, false);
            continue;
        }
        if (kept != i) {
            routines_[kept] = routines_[i];
            held_[kept] = std::move(held_[i]);
        }
        ++kept;
    }
    routines_.resize(kept);
    held_.resize(kept);
    finished_ = 0;
}

}  // namespace engine
