#include "engine/time/routine_scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/time/time.h"

namespace engine {

std::shared_ptr<RoutineState> RoutineScheduler::Start(Component& owner, Routine routine, std::string name) {
    if (!routine.valid()) return nullptr;
    if (closed_ || owner.dying_ || !owner.gameObject().activeInHierarchy()) {
        Log::ErrorFormat("Coroutine couldn't be started because the game object '{0}' is inactive!",
                         owner.gameObject().name);
        return nullptr;
    }
    owner.startedRoutine_ = true;
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->owner = &owner;
    state->name = std::move(name);
    routines_.push_back(Entry{state});
    Resume(routines_.size() - 1);
    return state;
}

size_t RoutineScheduler::count() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                             [](const Entry& entry) { return !entry.state->finished; }));
}

void RoutineScheduler::Finish(RoutineState& state) {
    state.finished = true;
    ++finished_;
    if (state.handle) {
        state.handle.destroy();
        state.handle = {};
    }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->finished) return;
    state->stopped = true;
    if (state->running) return;  // freed when the running resume returns
    Finish(*state);
}

void RoutineScheduler::Stop(const Component& owner, std::string_view name) {
    if (!owner.startedRoutine_) return;
    // Taken first: a routine's frame, destroyed, may start or stop others.
    std::vector<std::shared_ptr<RoutineState>> matches;
    for (const auto& entry : routines_) {
        if (entry.state->owner == &owner && entry.state->name == name) matches.push_back(entry.state);
    }
    for (const auto& state : matches) Stop(state);
}

void RoutineScheduler::Stop(const Component& owner) {
    if (!owner.startedRoutine_) return;  // most components never start one, and many are freed a frame
    std::vector<std::shared_ptr<RoutineState>> matches;
    for (const auto& entry : routines_) {
        if (entry.state->owner == &owner) matches.push_back(entry.state);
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
    auto& promise = state.handle.promise();
    if (promise.error) {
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
    Entry& entry = routines_[index];
    entry.kind = promise.wait.kind;
    entry.frame = promise.wait.frame;
    entry.until = promise.wait.until;
}

void RoutineScheduler::Run(RoutinePass pass, const TimeState& time, uint64_t fixedSteps) {
    using Kind = RoutineWait::Kind;
    const size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        const Entry& entry = routines_[i];
        bool ready = false;
        switch (entry.kind) {
            case Kind::FixedUpdate:
                ready = pass == RoutinePass::FixedUpdate && fixedSteps > entry.frame;
                break;
            case Kind::EndOfFrame:
                ready = pass == RoutinePass::EndOfFrame;
                break;
            default:
                if (pass != RoutinePass::Frame || time.frameCount <= entry.frame) break;
                switch (entry.kind) {
                    case Kind::GameSeconds:
                        ready = time.time >= entry.until;
                        break;
                    case Kind::RealSeconds:
                        ready = time.realtimeSinceStartup >= entry.until;
                        break;
                    case Kind::Condition:
                    case Kind::Routine: {
                        const RoutineState& state = *entry.state;
                        if (state.finished || !state.handle) break;
                        const auto& condition = state.handle.promise().wait.condition;
                        ready = !condition || condition();
                        break;
                    }
                    default:
                        ready = true;
                        break;
                }
        }
        if (ready) Resume(i);
    }
    if (finished_ == 0) return;
    std::erase_if(routines_, [](const Entry& entry) { return entry.state->finished; });
    finished_ = 0;
}

}  // namespace engine
