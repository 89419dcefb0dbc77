/*
 * Runs a ladder of prizes whose position and pool draws are kept in PlayerPrefs. On enable the
 * position is read, the fixed prizes are copied onto the tiers, and the stored pool indices are
 * then turned back into prizes. A claim pays the tier at currentItemID and moves on through
 * SetCurrentItemID, which stores the number before announcing it. A full reset draws the pool
 * tiers anew and stores their indices before the position returns to 0.
 */
#include "progression/reward_pass.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/store/preference_store.h"

namespace Zorv::Player::Rewards {

namespace {
constexpr const char* kIdsMember = "rewardPassItemsIDS";
constexpr size_t kShortestRecord = 4;
}  // namespace

// A static tier succeeds untouched. A pool tier with no pool, or with an index outside it, fails
// and leaves rewardItem as it was, so the caller can follow up with Reset.
bool RewardPassItem::Init() {
    if (fillingMode != RewardPassItemMode::Pool) return true;
    RewardPool* source = pool.Get();
    if (!source || !source->Contains(poolItemID)) return false;
    rewardItem = source->GetItem(poolItemID);
    return true;
}

void RewardPassItem::Reset() {
    if (fillingMode != RewardPassItemMode::Pool || !pool) return;
    // The draw goes into a local first, because GetRandom clears its argument even when the pool
    // is empty.
    RewardItem* drawn = nullptr;
    const int index = pool->GetRandom(drawn);
    if (index == RewardPool::kNone) return;
    poolItemID = index;
    rewardItem = drawn;
}

std::string RewardPassItemsContainer::ToJson() const {
    engine::Json record;
    record[kIdsMember] = rewardPassItemsIDS;
    return engine::DumpJson(record).value_or("");
}

std::optional<RewardPassItemsContainer> RewardPassItemsContainer::FromJson(std::string_view text) {
    if (text.size() < kShortestRecord) return std::nullopt;
    const std::optional<engine::Json> json = engine::ParseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    const auto ids = json->find(kIdsMember);
    if (ids == json->end() || !ids->is_array()) return std::nullopt;
    RewardPassItemsContainer container;
    for (const engine::Json& id : *ids) {
        // One bad entry refuses the whole list: an entry's place is its tier number, so skipping
        // one would shift every later draw to the wrong tier.
        if (!id.is_number_integer() || !engine::detail::NumberFits<int>(id)) return std::nullopt;
        container.rewardPassItemsIDS.push_back(id.get<int>());
    }
    return container;
}

void RewardPass::SetCurrentItemID(int value) {
    currentItemID = value;
    engine::PlayerPrefs::SetInt(CurrentItemKey(), currentItemID);
    OnCurrentItemChanged.Invoke(currentItemID);
}

void RewardPass::RewardCurrent() {
    if (currentItemID < 0 || currentItemID >= ClaimableCount()) return;
    const auto tier = static_cast<size_t>(currentItemID);
    // The two lists may differ in length. With five rewardItems and three rewardPassItems, tiers 0
    // to 2 pay what their RewardPassItem holds, and tiers 3 and 4 pay straight from rewardItems.
    RewardItem* item =
        tier < rewardPassItems.size() ? rewardPassItems[tier].GetRewardItem() : rewardItems[tier].Get();
    // A tier without a prize pays nothing but still advances, so it cannot block the ladder.
    if (item) item->Reward();
    Increase();
}

void RewardPass::ResetItems() {
    for (RewardPassItem& tier : rewardPassItems) tier.Reset();
    StoreItems();
}

void RewardPass::ResetAll() {
    ResetItems();
    SetCurrentItemID(0);
}

void RewardPass::StoreItems() const {
    RewardPassItemsContainer container;
    // Static tiers are written too, which keeps each index at its tier's place in the list.
    for (const RewardPassItem& tier : rewardPassItems)
        container.rewardPassItemsIDS.push_back(tier.poolItemID);
    engine::PlayerPrefs::SetString(ItemsKey(), container.ToJson());
}

void RewardPass::OnEnable() {
    currentItemID = engine::PlayerPrefs::GetInt(CurrentItemKey(), 0);
    const size_t both = std::min(rewardItems.size(), rewardPassItems.size());
    // This has to come before Init, which replaces the prize of a pool tier with the drawn one.
    // With no readable record the pool tiers keep the prize copied here.
    for (size_t i = 0; i < both; ++i) rewardPassItems[i].rewardItem = rewardItems[i];
    if (!engine::PlayerPrefs::HasKey(ItemsKey())) return;
    const std::string stored = engine::PlayerPrefs::GetString(ItemsKey());
    const std::optional<RewardPassItemsContainer> container = RewardPassItemsContainer::FromJson(stored);
    if (!container) {
        if (!stored.empty())
            engine::Log::WarningFormat(
                "{0}: the stored tiers \"{1}\" cannot be read; they are drawn at the next reset.", ItemsKey(),
                stored);
        return;
    }
    // A record of another length is read as far as both go: surplus entries are ignored, and tiers
    // beyond the record keep the poolItemID they had.
    const size_t read = std::min(container->rewardPassItemsIDS.size(), rewardPassItems.size());
    for (size_t i = 0; i < read; ++i) rewardPassItems[i].poolItemID = container->rewardPassItemsIDS[i];
    bool redrawn = false;
    for (size_t i = 0; i < rewardPassItems.size(); ++i) {
        RewardPassItem& tier = rewardPassItems[i];
        if (tier.Init()) continue;
        engine::Log::WarningFormat(
            "{0}: tier {1} names entry {2}, which its pool does not hold; it is drawn again.", ItemsKey(), i,
            tier.poolItemID);
        tier.Reset();
        redrawn = true;
    }
    if (redrawn) StoreItems();
}

}  // namespace Zorv::Player::Rewards
