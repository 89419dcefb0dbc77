/*
 * Raises one action per Step and, with autoStep on, schedules the next by name through Invoke. The
 * position in the list and the remaining passes carry over between calls, and the method table
 * supplies the functions behind the scheduled names.
 */
#include "foundation/animations/action_sequence.h"

#include "engine/core/method_table.h"

namespace Animations {

void ActionSequence::Start() {
    if (loops == 0 || !autoStep || actions.empty()) return;
    if (actionID < 0 || actionID >= static_cast<int>(actions.size())) actionID = 0;
    ScheduleStep(startDelay + actions[static_cast<size_t>(actionID)].delay);
}

void ActionSequence::Start(int passes) {
    loops = passes;
    Start();
}

void ActionSequence::ScheduleStep(float delay) {
    Invoke("Step", delay * delayMultiplier);
}

void ActionSequence::Step() {
    if (lockStep) return;
    if (lockTime > 0.0f) {
        lockStep = true;
        Invoke("UnlockStep", lockTime);
    }
    // A step made by hand would otherwise leave the scheduled one pending beside the one scheduled
    // below.
    CancelInvoke("Step");
    if (actions.empty()) return;
    // The list may have shrunk since the last step.
    if (actionID < 0 || actionID >= static_cast<int>(actions.size())) actionID = 0;
    const size_t current = static_cast<size_t>(actionID);
    actions[current].OnAction.Invoke();
    // Listeners may have changed the list, so its size is read again before another action is
    // picked.
    if (actions.empty()) return;

    if (current + 1 < actions.size()) {
        actionID = static_cast<int>(current) + 1;
        if (autoStep) ScheduleStep(actions[current + 1].delay);
        return;
    }
    actionID = 0;
    if (loops == -1 || loops > 1) {
        // With loops at 3 it drops to 2, then 1, and the third pass ends without scheduling; -1 is
        // not counted down.
        if (loops > 1) --loops;
        if (autoStep) ScheduleStep(actions.front().delay);
    }
    delayMultiplier *= delayMultiplierPerLoop;
}

const engine::MethodTable* ActionSequence::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<ActionSequence>({
        {"Step", &ActionSequence::Step},
        {"UnlockStep", &ActionSequence::UnlockStep},
    });
    return &table;
}

}  // namespace Animations
