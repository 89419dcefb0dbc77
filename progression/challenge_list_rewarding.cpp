/*
 * Pays the group's finished challenges in one pass and announces their prizes together.
 */
#include "progression/challenge_list_rewarding.h"

#include <vector>

#include "progression/challenge.h"
#include "progression/challenge_manager.h"

namespace Zorv::Player::Progress::Challenges {

void ChallengeListRewarding::Reward() {
    if (!manager) return;
    std::vector<Rewards::RewardItem*> paid;
    // A copy: paying may raise levels and currencies whose listeners touch the group.
    const std::vector<ActiveChallenge> group = manager->ActiveChallenges();
    for (const ActiveChallenge& entry : group) {
        Challenge* challenge = entry.challenge.Get();
        // Challenges already paid, such as those that pay themselves when done, are left out, so
        // their prizes are not announced a second time.
        if (!challenge || !challenge->Done() || challenge->Rewarded()) continue;
        challenge->Reward();
        for (const auto& item : challenge->Rewards()) {
            if (item) paid.push_back(item.Get());
        }
    }
    // A claim that paid just XP or coins raises no event.
    if (!paid.empty()) OnRewarded.Invoke(paid);
}

}  // namespace Zorv::Player::Progress::Challenges
