/*
 * Turns the reward data into registered asset factories. Items pay into a currency's CoinManager,
 * pools and the pass refer to items by path, and the prize map refers to the purses directly.
 * References between assets are resolved by loading them when a factory runs, so the ids in the
 * data must match the registered paths.
 */
#include "content/reward_assets.h"

#include <memory>

#include "content/progression_assets.h"
#include "engine/core/resources.h"
#include "engine/render/sprite.h"
#include "progression/coin_manager.h"
#include "progression/reward_item.h"
#include "progression/reward_pass.h"
#include "progression/reward_pool.h"
#include "progression/rewarding_map.h"

namespace content {

namespace {

using namespace Zorv::Player::Rewards;
using Economy::Coins::CoinManager;

// Anything other than "genes" gets the plasma purse, an unknown name included; reading the data is
// what reports such names.
CoinManager* Purse(const std::string& currency) {
    return engine::Resources::Load<CoinManager>(currency == "genes" ? kGenesPath : kPlasmaPath);
}

std::unique_ptr<RewardItem> MakeItem(const RewardItemSpec& spec) {
    auto item = std::make_unique<RewardItem>();
    item->name = spec.name;
    item->info = spec.info;
    item->image = engine::Sprites::Get(spec.icon);
    item->color = spec.color;
    item->quantity = spec.quantity;
    item->chance = spec.chance;
    // The purse is looked up once, when the item is built. From then on an announced number goes
    // straight into it: OnRewardedNumber with 50 makes Transact(50).
    item->OnRewardedNumber.AddListener([purse = engine::Ref(Purse(spec.currency))](int quantity) {
        if (purse) purse->Transact(quantity);
    });
    return item;
}

// Entries keep the order of the data. The weight comes from the pool entry, not from the item's
// own chance, so one item can weigh differently in two pools.
std::unique_ptr<RewardPool> MakePool(const RewardPoolSpec& spec) {
    auto pool = std::make_unique<RewardPool>();
    for (const RewardPoolEntrySpec& entry : spec.entries)
        pool->rewardPoolItems.push_back(
            {engine::Resources::Load<RewardItem>(kRewardItemsFolder + entry.item), entry.chance});
    return pool;
}

std::unique_ptr<RewardPass> MakePass(const RewardPassSpec& spec) {
    auto pass = std::make_unique<RewardPass>();
    pass->key = spec.key;
    for (const RewardTierSpec& tier : spec.tiers) {
        RewardItem* item = engine::Resources::Load<RewardItem>(kRewardItemsFolder + tier.item);
        // Every tier adds one element to rewardItems and one to rewardPassItems, so index t means
        // the same tier in both lists. Keep the two additions together.
        pass->rewardItems.emplace_back(item);
        RewardPassItem& made = pass->rewardPassItems.emplace_back();
        made.rewardItem = item;
        // A tier without a pool keeps the default filling mode and its fixed item; with a pool it
        // still has that item as its starting prize.
        if (tier.pool.empty()) continue;
        made.fillingMode = RewardPassItemMode::Pool;
        made.pool = engine::Resources::Load<RewardPool>(kRewardPoolsFolder + tier.pool);
    }
    return pass;
}

// Each step becomes a map entry holding a single coin reward, in the order of the data.
std::unique_ptr<Economy::Rewards::RewardingMap> MakePrizeMap(const PrizeScrollerSpec& spec) {
    auto map = std::make_unique<Economy::Rewards::RewardingMap>();
    for (const PrizeStepSpec& step : spec.steps)
        map->steps.push_back({{{Economy::Rewards::RewardType::Coins, step.value, Purse(step.currency)}}});
    return map;
}

}  // namespace

// The lambdas capture their records by value, so spec may be destroyed after this call.
void RegisterRewards(const RewardsSpec& spec) {
    for (const RewardItemSpec& item : spec.items)
        engine::Resources::RegisterAsset(kRewardItemsFolder + item.id, [item] { return MakeItem(item); });
    for (const RewardPoolSpec& pool : spec.pools)
        engine::Resources::RegisterAsset(kRewardPoolsFolder + pool.id, [pool] { return MakePool(pool); });
    engine::Resources::RegisterAsset(kRewardPassPath, [pass = spec.pass] { return MakePass(pass); });
    engine::Resources::RegisterAsset(kPrizeMapPath,
                                     [scroller = spec.prizeScroller] { return MakePrizeMap(scroller); });
}

}  // namespace content
