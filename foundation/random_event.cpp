/*
 * Draws once per DoEvent call, so repeated calls are independent and OnSuccess can fire several
 * times.
 */
#include "foundation/random_event.h"

#include "engine/core/random.h"

namespace Events {

void RandomEvent::Start() {
    if (onStart) DoEvent();
}

void RandomEvent::DoEvent() {
    if (engine::Random::value() <= chance) OnSuccess.Invoke();
}

}  // namespace Events
