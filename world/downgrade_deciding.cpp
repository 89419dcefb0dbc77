/*
 * Lengthens the decision period on Awake by a random amount times a share that falls evenly from 1
 * at level 0 to 0 at maxLevel.
 */
#include "world/downgrade_deciding.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "foundation/vector2_extensions.h"
#include "progression/level_manager.h"
#include "world/ai_controller.h"

namespace Zorv::Microbes::Control::AI {

void DowngradeDeciding::Awake() {
    ai = GetComponent<AIController>();
    if (const auto* levels = levelManager.Get()) Downgrade(levels->LevelID());
}

void DowngradeDeciding::Downgrade(int level) {
    AIController* controller = ai.Get();
    if (!controller || level > kLastBeginnerLevel) return;
    // A maximum of 0 or less has no beginners: dividing by it would write NaN or inf.
    if (!(maxLevel > 0.0f)) return;
    // With maxLevel 10, level 4 gives a share of 0.6, so a draw of 1 adds 0.6. The clamp keeps the
    // share from going negative above maxLevel.
    const float share = std::max(maxLevel - static_cast<float>(level), 0.0f) / maxLevel;
    const float period = controller->decidePeriod +
                         share * Extensions::Engine::Vector2Extensions::RandomInRange(multiplierRange);
    if (std::isfinite(period)) controller->decidePeriod = period;
}

}  // namespace Zorv::Microbes::Control::AI
