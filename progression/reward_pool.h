#pragma once

#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "progression/reward_item.h"

namespace Zorv::Player::Rewards {

struct RewardPoolItem {
    engine::Ref<RewardItem> item;
    float chance = 1.0f;

    RewardItem* Item() const { return item.Get(); }
    float Chance() const { return chance; }
};

// Prizes drawn by weight.
class RewardPool : public engine::DataAsset {
public:
    static constexpr int kNone = -1;

    std::vector<RewardPoolItem> rewardPoolItems;

    // The index of an entry drawn by weight, its item through drawn; kNone and no item for an
    // empty pool. A draw at the very top of the sum lands on the last entry.
    int GetRandom(RewardItem*& drawn) const;
    // None outside the pool.
    RewardItem* GetItem(int index) const;
    bool Contains(int index) const { return index >= 0 && index < static_cast<int>(rewardPoolItems.size()); }
};

}  // namespace Zorv::Player::Rewards
