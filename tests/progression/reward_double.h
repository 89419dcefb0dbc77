#pragma once

#include <string>
#include <vector>

#include "progression/reward_item.h"

namespace testsupport {

// A prize whose payments are written down into a shared log, by its name.
class LoggedReward : public Zorv::Player::Rewards::RewardItem {
public:
    LoggedReward(std::string prizeName, std::vector<std::string>& paidLog) {
        name = std::move(prizeName);
        OnRewarded.AddListener([&paidLog](RewardItem* item) { paidLog.push_back(item->name); });
    }
};

}  // namespace testsupport
