#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Zorv::Player::Progress::Challenges {

class Challenge;

// Hands a match deed on to every challenge it feeds.
class MultiChallengeTracker : public engine::Component {
public:
    std::vector<engine::Ref<Challenge>> challenges;

    void IncreaseProgress(float progress);
    void NullifyProgress();
};

}  // namespace Zorv::Player::Progress::Challenges
