/*
 * Relays each call to the challenges in list order; an entry whose reference no longer resolves is
 * skipped, so the others still get theirs.
 */
#include "progression/multi_challenge_tracker.h"

#include "progression/challenge.h"

namespace Zorv::Player::Progress::Challenges {

void MultiChallengeTracker::IncreaseProgress(float progress) {
    for (const auto& challenge : challenges) {
        if (challenge) challenge->IncreaseProgress(progress);
    }
}

void MultiChallengeTracker::NullifyProgress() {
    for (const auto& challenge : challenges) {
        if (challenge) challenge->NullifyProgress();
    }
}

}  // namespace Zorv::Player::Progress::Challenges
