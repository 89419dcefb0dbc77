#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Zorv::Player::Progress {
class LevelManager;
}

namespace Zorv::Microbes::Control::AI {

class AIController;

// Makes the AI controller beside it decide more slowly while the player is a beginner: the
// lower the player's level below maxLevel, the longer the decision period. Acts once, at
// creation, before the controller builds its brain.
class DowngradeDeciding : public engine::Component {
public:
    static constexpr int kLastBeginnerLevel = 9;  // the 0-based level index

    float maxLevel = 10.0f;
    engine::Vector2 multiplierRange{1.0f, 1.0f};  // read as a range
    engine::Ref<Zorv::Player::Progress::LevelManager> levelManager;

    // Lengthens the controller's decidePeriod for a player at the given level.
    void Downgrade(int level);

    void Awake() override;

private:
    engine::Ref<AIController> ai;
};

}  // namespace Zorv::Microbes::Control::AI
