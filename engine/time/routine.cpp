/*
 * Turns each kind of wait value into the RoutineWait record that the scheduler later tests. Begin
 * stamps the kind and the current frame; the MakeWait overloads then add a deadline, a step count
 * or a condition where the kind needs one. The clocks are read when the wait is made, so a
 * deadline is an absolute time, not a remaining one.
 */
#include "engine/time/routine.h"

#include "engine/core/runtime.h"
#include "engine/time/routine_state.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
    // The lock keeps the state alive during the test; an empty or expired handle gives null and so
    // counts as not running.
    auto state = state_.lock();
    return state && !state->finished;
}

namespace detail {
namespace {
RoutineWait Begin(RoutineWait::Kind kind) {
    RoutineWait wait;
    wait.kind = kind;
    wait.frame = Runtime::Current().time().frameCount;
    return wait;
}
}  // namespace

RoutineWait MakeWait(const WaitForSeconds& w) {
    RoutineWait wait = Begin(RoutineWait::Kind::GameSeconds);
    // At game time 10.0 a wait of 0.5 gives 10.5.
    wait.until = Runtime::Current().time().time + static_cast<double>(w.seconds);
    return wait;
}

RoutineWait MakeWait(const WaitForSecondsRealtime& w) {
    RoutineWait wait = Begin(RoutineWait::Kind::RealSeconds);
    wait.until = Runtime::Current().time().realtimeSinceStartup + static_cast<double>(w.seconds);
    return wait;
}

RoutineWait MakeWait(const NextFrame&) {
    return Begin(RoutineWait::Kind::NextFrame);
}

RoutineWait MakeWait(const WaitForEndOfFrame&) {
    return Begin(RoutineWait::Kind::EndOfFrame);
}

RoutineWait MakeWait(const WaitForFixedUpdate&) {
    RoutineWait wait = Begin(RoutineWait::Kind::FixedUpdate);
    wait.frame = Runtime::Current().fixedStepCount();  // counts fixed steps, not frames
    return wait;
}

RoutineWait MakeWait(const WaitUntil& w) {
    RoutineWait wait = Begin(RoutineWait::Kind::Condition);
    wait.condition = w.condition;
    return wait;
}

RoutineWait MakeWait(const WaitWhile& w) {
    RoutineWait wait = Begin(RoutineWait::Kind::Condition);
    auto condition = w.condition;
    // Turned round here so that the scheduler has one rule for both: true means go on.
    wait.condition = [condition] { return !condition(); };
    return wait;
}

RoutineWait MakeWait(const RoutineHandle& w) {
    RoutineWait wait = Begin(RoutineWait::Kind::Routine);
    auto state = w.state();
    // Holds the other routine weakly, so waiting doesn't keep its state alive; a state already
    // gone counts as ended.
    wait.condition = [state] {
        auto locked = state.lock();
        return !locked || locked->finished;
    };
    return wait;
}
}  // namespace detail

}  // namespace engine
