/*
 * Draws once in Awake and, on success, writes value into the neighbouring controller's
 * aggresionPoint.
 */
#include "world/preset_agression_point.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "world/ai_controller.h"

namespace Zorv::Microbes::Control::AI {

AIController* PresetAgressionPoint::Ai() {
    // The flag, not ai, marks the search as done, so a missing controller is not looked for again.
    if (!searched) {
        ai = GetComponent<AIController>();
        searched = true;
    }
    return ai.Get();
}

void PresetAgressionPoint::Awake() {
    AIController* controller = Ai();
    if (controller && engine::Random::value() <= chance) controller->aggresionPoint = value;
}

}  // namespace Zorv::Microbes::Control::AI
