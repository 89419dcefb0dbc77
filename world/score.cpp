/*
 * Keeps a number and tells listeners of each value set, first as an integer and then as text;
 * ScoreLimit compares the scores passed to it with a limit.
 */
#include "world/score.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace Zorv::Mechanics::Scores {

void Score::SetNumber(int value) {
    number = value;
    OnNumber.Invoke(number);
    OnNumberText.Invoke(std::to_string(number));
}

void Score::Increase(int value) {
    if (!active) return;
    // Summed in 64 bits and then clamped, so 2147483647 plus 1 stays 2147483647 instead of
    // overflowing.
    const int64_t sum = static_cast<int64_t>(number) + value;
    SetNumber(static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

void ScoreLimit::Check(int score) {
    if (score >= limit) OnLimitReached.Invoke();
}

}  // namespace Zorv::Mechanics::Scores
