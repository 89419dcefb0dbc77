#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "foundation/signals.h"

namespace Zorv::Mechanics::Scores {

// A counter of the match: kills, goals, a team's points. Each change is announced as a number
// and as text.
class Score : public engine::Component {
public:
    IntSignal OnNumber;
    StringSignal OnNumberText;

    bool Active() const { return active; }
    // A score that is not active holds against Increase; Number still sets it.
    void SetActive(bool value) { active = value; }
    int Number() const { return number; }
    void SetNumber(int value);
    void Increase(int value);

private:
    bool active = true;
    int number = 0;
};

// Raises OnLimitReached for every score it hears that has reached the limit, again at every
// later score.
class ScoreLimit : public engine::Component {
public:
    int limit = 0;
    engine::Event<> OnLimitReached;

    void Check(int score);
};

}  // namespace Zorv::Mechanics::Scores
