#pragma once

#include <coroutine>
#include <string>

#include "engine/time/routine.h"

namespace engine {

// The scheduler's record of one started routine.
struct RoutineState {
    std::coroutine_handle<Routine::promise_type> handle;
    Component* owner = nullptr;
    std::string name;
    bool running = false;   // inside a resume right now
    bool stopped = false;   // asked to stop; its frame is freed once it is not running
    bool finished = false;  // ran to its end or was stopped

    ~RoutineState() {
        if (handle) handle.destroy();
    }
};

}  // namespace engine
