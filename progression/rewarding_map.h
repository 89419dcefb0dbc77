#pragma once

#include <memory>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "progression/prize.h"

namespace Economy::Rewards {

enum class RewardType { Coins = 0 };

struct RewardData {
    RewardType rewardType = RewardType::Coins;
    int value = 0;
    engine::Ref<engine::DataAsset> obj;  // the currency of a Coins reward

    // A coin prize of value in the currency; none for anything else.
    std::shared_ptr<Prize> GetPrize() const;
};

// One step of the ladder; only its first entry is shown and paid.
struct RewardList {
    std::vector<RewardData> list;
};

class RewardingMap : public engine::DataAsset {
public:
    std::vector<RewardList> steps;
};

}  // namespace Economy::Rewards
