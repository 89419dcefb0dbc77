#pragma once

#include <memory>
#include <vector>

#include "progression/reward_item.h"
#include "progression/reward_pass.h"
#include "progression/reward_pool.h"
#include "tests/support/headless.h"

namespace rewardtest {

// A pass under "Pass" of three tiers: a fixed prize, a tier drawn from a pool of three
// other prizes, a fixed prize. Every payment is written down in paid.
class PassTest : public testsupport::HeadlessTest {
protected:
    using RewardItem = Zorv::Player::Rewards::RewardItem;

    PassTest() {
        using Zorv::Player::Rewards::RewardPassItemMode;
        for (int i = 0; i < 6; ++i) {
            items.push_back(std::make_unique<RewardItem>());
            items.back()->OnRewarded.AddListener([this](RewardItem* item) { paid.push_back(item); });
        }
        for (size_t i = 3; i < 6; ++i) pool.rewardPoolItems.push_back({items[i].get(), 1.0f});
        pass.key = "Pass";
        for (size_t i = 0; i < 3; ++i) pass.rewardItems.emplace_back(items[i].get());
        pass.rewardPassItems.resize(3);
        pass.rewardPassItems[1].fillingMode = RewardPassItemMode::Pool;
        pass.rewardPassItems[1].pool = &pool;
    }

    RewardItem* Tier(size_t i) const { return pass.rewardPassItems[i].GetRewardItem(); }

    std::vector<std::unique_ptr<RewardItem>> items;
    std::vector<RewardItem*> paid;
    Zorv::Player::Rewards::RewardPool pool;
    Zorv::Player::Rewards::RewardPass pass;
};

}  // namespace rewardtest
