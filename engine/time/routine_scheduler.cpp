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
    routines_.push_back(state);
    Resume(state);
    return state;
}

size_t RoutineScheduler::count() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(),
                      [](const std::shared_ptr<RoutineState>& s) { return !s->finished; }));
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->finished) return;
    state->stopped = true;
    if (state->running) return;  // freed when the running resume returns
    state->finished = true;
    if (state->handle) {
        state->handle.destroy();
        state->handle = {};
    }
}

void RoutineScheduler::Stop(const Component& owner, std::string_view name) {
    if (!owner.startedRoutine_) return;
    // Taken first: a routine's frame, destroyed, may start or stop others.
    std::vector<std::shared_ptr<RoutineState>> matches;
    for (const auto& state : routines_) {
        if (state->owner == &owner && state->name == name) matches.push_back(state);
    }
    for (const auto& state : matches) Stop(state);
}

void RoutineScheduler::Stop(const Component& owner) {
    if (!owner.startedRoutine_) return;  // most components never start one, and many are freed a frame
    std::vector<std::shared_ptr<RoutineState>> matches;
    for (const auto& state : routines_) {
        if (state->owner == &owner) matches.push_back(state);
    }
    for (const auto& state : matches) Stop(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    if (!state->handle || state->finished) return;
    state->running = true;
    state->handle.resume();
    state->running = false;
    auto& promise = state->handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            Log::ErrorFormat("Routine '{0}' on {1} failed: {2}", state->name, state->owner->gameObject().name,
                             e.what());
        } catch (...) {
            Log::ErrorFormat("Routine '{0}' on {1} failed", state->name, state->owner->gameObject().name);
        }
        state->stopped = true;
    }
    if (state->handle.done() || state->stopped) {
        state->finished = true;
        state->handle.destroy();
        state->handle = {};
    }
}

void RoutineScheduler::Run(RoutinePass pass, const TimeState& time, uint64_t fixedSteps) {
    const size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        std::shared_ptr<RoutineState> state = routines_[i];
        if (state->finished || !state->handle) continue;
        const RoutineWait& wait = state->handle.promise().wait;
        bool ready = false;
        switch (wait.kind) {
            case RoutineWait::Kind::FixedUpdate:
                ready = pass == RoutinePass::FixedUpdate && fixedSteps > wait.frame;
                break;
            case RoutineWait::Kind::EndOfFrame:
                ready = pass == RoutinePass::EndOfFrame;
                break;
            default:
                if (pass != RoutinePass::Frame || time.frameCount <= wait.frame) break;
                switch (wait.kind) {
                    case RoutineWait::Kind::GameSeconds:
                        ready = time.time >= wait.until;
                        break;
                    case RoutineWait::Kind::RealSeconds:
                        ready = time.realtimeSinceStartup >= wait.until;
                        break;
                    case RoutineWait::Kind::Condition:
                    case RoutineWait::Kind::Routine:
                        ready = !wait.condition || wait.condition();
                        break;
                    default:
                        ready = true;
                        break;
                }
        }
        if (ready) Resume(state);
    }
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
}

}  // namespace engine
