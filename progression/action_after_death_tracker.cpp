/*
 * Raises OnActionAfterDeath only while the microbe object still exists and is no longer alive; a
 * missing microbe raises nothing.
 */
#include "progression/action_after_death_tracker.h"

#include "microbe/microbe.h"

namespace Zorv::Player::Progress::Trackers {

void ActionAfterDeathTracker::Kill() {
    const Microbes::Microbe* owner = microbe.Get();
    if (owner && !owner->IsAlive()) OnActionAfterDeath.Invoke();
}

}  // namespace Zorv::Player::Progress::Trackers
