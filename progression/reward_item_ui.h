#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "foundation/signals.h"
#include "progression/reward_item.h"

namespace engine {
class Image;
class LocalizedText;
class Text;
}  // namespace engine

namespace Zorv::Player::Rewards {

// A cell showing one prize: its name in its colour, how many, its icon and its share of a list.
class RewardItemUI : public engine::Component {
public:
    engine::Ref<engine::LocalizedText> prizeText;
    engine::Ref<engine::Text> chanceText;
    engine::Ref<engine::Text> quantityText;
    engine::Ref<engine::Image> icon;
    engine::Ref<RewardItem> rewardItem;
    float chance = 0.0f;
    bool ignoreColor = false;
    std::string quantityFormat = "x{0}";
    bool hideQuantityForOne = true;

    engine::Event<> OnHasAdvancedInfo;
    engine::Event<> OnHasNoAdvancedInfo;
    ObjectInfoSignal OnCallAdvancedInfo;

    RewardItem* GetRewardItem() const { return rewardItem.Get(); }
    void Init(RewardItem* item);
    // The item's share of the sum, shown as a whole percentage.
    void InitChance(float chanceSum);
    void CallAdvancedInfo();

    // A cell given its item beforehand shows it.
    void Start() override;
};

// A tier's cell of the reward pass; the state calls only raise their signals.
class RewardPassItemUI : public RewardItemUI {
public:
    engine::Event<> OnCurrent;
    engine::Event<> OnNotCurrent;
    engine::Event<> OnClaim;
    engine::Event<> OnUnClaim;

    void Claim() { OnClaim.Invoke(); }
    void UnClaim() { OnUnClaim.Invoke(); }
    void SetCurrent() { OnCurrent.Invoke(); }
    void SetNotCurrent() { OnNotCurrent.Invoke(); }
};

// Cells whose items are drawn by weight.
class RewardListUI : public engine::Component {
public:
    std::vector<engine::Ref<RewardItemUI>> items;
    float chanceSum = 0.0f;

    // A cell drawn by its item's weight. A draw at the very top of the sum is the last cell
    // that can be drawn at all; none for a list without weight.
    RewardItemUI* GetRandomItem();
    void CalculateChanceSum();

    // Shows each cell's share.
    void Start() override;
};

// A row of cells showing several prizes at once.
class MultiRewardItemUI : public engine::Component {
public:
    std::vector<engine::Ref<RewardItemUI>> rewardItemsUI;

    void ShowReward(RewardItem* item);
    // Fills the cells in order while both last; the cells left over are hidden.
    void ShowRewards(std::span<RewardItem* const> items);
};

// "P0": the share as a whole percentage, halves away from zero ("25%").
std::string ChanceText(float share);

}  // namespace Zorv::Player::Rewards
