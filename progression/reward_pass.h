#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "foundation/signals.h"
#include "progression/reward_item.h"
#include "progression/reward_pool.h"

namespace Zorv::Player::Rewards {

enum class RewardPassItemMode { Static = 0, Pool = 1 };

// One tier of the pass: a fixed prize, or one drawn from a pool.
struct RewardPassItem {
    engine::Ref<RewardItem> rewardItem;
    RewardPassItemMode fillingMode = RewardPassItemMode::Static;
    int poolItemID = 0;
    engine::Ref<RewardPool> pool;

    RewardItem* GetRewardItem() const { return rewardItem.Get(); }
    int PoolItemID() const { return poolItemID; }
    // A pool tier takes the prize its poolItemID names; false when the pool has no such entry.
    bool Init();
    // A pool tier draws anew; an empty pool draws nothing and the tier keeps its prize.
    void Reset();
};

// The stored record of the tiers' draws, in tier order: {"rewardPassItemsIDS":[0,2,1]}.
struct RewardPassItemsContainer {
    std::vector<int> rewardPassItemsIDS;

    const std::vector<int>& RewardPassItemsIDS() const { return rewardPassItemsIDS; }
    std::string ToJson() const;
    // None for a text too short to hold the record, one that is not the record, or a list
    // holding anything but whole numbers.
    static std::optional<RewardPassItemsContainer> FromJson(std::string_view text);
};

// A ladder of prizes claimed one after the other. The next tier is kept under key + "/Current"
// and the pool tiers' draws under key + "/Items".
class RewardPass : public engine::DataAsset {
public:
    std::vector<engine::Ref<RewardItem>> rewardItems;  // each tier's prize; also how many can be claimed
    std::vector<RewardPassItem> rewardPassItems;
    std::string key;
    IntSignal OnCurrentItemChanged;

    std::string CurrentItemKey() const { return key + "/Current"; }
    std::string ItemsKey() const { return key + "/Items"; }
    int CurrentItemID() const { return currentItemID; }
    // Stores the tier and announces it.
    void SetCurrentItemID(int value);
    int ClaimableCount() const { return static_cast<int>(rewardItems.size()); }

    // Pays the current tier and moves on; nothing once every tier is claimed.
    void RewardCurrent();
    void Increase() { SetCurrentItemID(currentItemID + 1); }
    // Every pool tier draws anew, and the draws are stored.
    void ResetItems();
    void ResetAll();

    // Reads the current tier and the stored draws; a draw naming no entry of its pool is
    // drawn again, logged and stored.
    void OnEnable() override;

private:
    void StoreItems() const;

    int currentItemID = 0;
};

}  // namespace Zorv::Player::Rewards
