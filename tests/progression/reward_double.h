#pragma once

#include <string>
#include <vector>

#include "progression/payable_reward.h"

namespace testsupport {

// A prize that writes down each payment into a shared log, by its name.
class LoggedReward : public Zorv::Player::Rewards::PayableReward {
public:
    LoggedReward(std::string prizeName, std::vector<std::string>& paidLog) : log(&paidLog) {
        name = std::move(prizeName);
    }
    void Reward() override { log->push_back(name); }

private:
    std::vector<std::string>* log;
};

}  // namespace testsupport
