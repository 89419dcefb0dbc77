/*
 * Shows prizes in cells and draws one at random by weight. A cell's Init() fills its widgets from
 * an item, and InitChance() turns the item's weight into a share of the sum that the list has
 * added up. The list recomputes that sum before showing shares and before each draw, while a row
 * of cells switches its cells on or off to match the prizes given.
 */
#include "progression/reward_item_ui.h"

#include "engine/core/format.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"

namespace Zorv::Player::Rewards {

std::string ChanceText(float share) {
    std::string text;
    // A share of 0.25 gives "25%", and 0.125 gives 12.5, shown as "13%".
    engine::FormatNumber(static_cast<double>(share) * 100.0, "0", text);
    return text + "%";
}

void RewardItemUI::Start() {
    if (rewardItem) Init(rewardItem.Get());
}

void RewardItemUI::Init(RewardItem* item) {
    rewardItem = item;
    // Without an item the reference is cleared, but the widgets keep what they last showed.
    if (!item) return;
    if (engine::LocalizedText* prize = prizeText.Get()) {
        prize->SetPhraseName(item->name);
        if (!ignoreColor) prize->SetColor(item->Color());
    }
    if (engine::Text* quantity = quantityText.Get()) {
        // With the default format a quantity of 5 reads "x5"; with hiding on, 1 or less leaves the
        // text blank.
        const bool hidden = hideQuantityForOne && item->Quantity() <= 1;
        quantity->SetText(hidden ? std::string() : engine::Format(quantityFormat, item->Quantity()));
    }
    if (engine::Image* image = icon.Get()) image->SetSprite(item->image);
    if (item->ExtendedInfo())
        OnHasAdvancedInfo.Invoke();
    else
        OnHasNoAdvancedInfo.Invoke();
}

void RewardItemUI::InitChance(float chanceSum) {
    RewardItem* item = rewardItem.Get();
    // A weight of 1 in a sum of 4 gives 0.25. The test against 0 prevents a division by zero in a
    // list without weight.
    chance = item && chanceSum != 0.0f ? item->Chance() / chanceSum : 0.0f;
    if (engine::Text* text = chanceText.Get()) text->SetText(ChanceText(chance));
}

void RewardItemUI::CallAdvancedInfo() {
    if (RewardItem* item = rewardItem.Get()) OnCallAdvancedInfo.Invoke(item->ExtendedInfo());
}

void RewardListUI::Start() {
    // The sum has to be complete before the first cell divides by it.
    CalculateChanceSum();
    for (const auto& cell : items) {
        if (cell) cell->InitChance(chanceSum);
    }
}

void RewardListUI::CalculateChanceSum() {
    chanceSum = 0.0f;
    for (const auto& cell : items) {
        if (cell && cell->GetRewardItem()) chanceSum += cell->GetRewardItem()->Chance();
    }
}

RewardItemUI* RewardListUI::GetRandomItem() {
    // Recomputed because items or weights may have changed since Start().
    CalculateChanceSum();
    float rest = engine::Random::Range(0.0f, chanceSum);
    RewardItemUI* lastDrawable = nullptr;
    for (const auto& cell : items) {
        RewardItem* item = cell ? cell->GetRewardItem() : nullptr;
        if (!item) continue;
        // With weights 1 and 3 the sum is 4: a draw of 0.5 falls to -0.5 at the first cell and
        // picks it, while 2.5 leaves 1.5 there, then -1.5 at the second.
        rest -= item->Chance();
        // Strictly below 0, so that a draw of exactly 0 does not pick a leading cell of weight 0.
        if (rest < 0.0f) return cell.Get();
        if (item->Chance() > 0.0f) lastDrawable = cell.Get();
    }
    return lastDrawable;
}

void MultiRewardItemUI::ShowReward(RewardItem* item) {
    // Hides the whole row first, so cells left over from an earlier ShowRewards() do not stay
    // visible beside the single prize.
    for (const auto& cell : rewardItemsUI) {
        if (cell) cell->gameObject().SetActive(false);
    }
    if (rewardItemsUI.empty() || !rewardItemsUI.front()) return;
    rewardItemsUI.front()->gameObject().SetActive(true);
    rewardItemsUI.front()->Init(item);
}

void MultiRewardItemUI::ShowRewards(std::span<RewardItem* const> items) {
    for (size_t i = 0; i < rewardItemsUI.size(); ++i) {
        RewardItemUI* cell = rewardItemsUI[i].Get();
        if (!cell) continue;
        // With 5 cells and 3 items the last two cells are hidden; with 3 cells and 5 items the
        // last two items are not shown.
        const bool used = i < items.size();
        cell->gameObject().SetActive(used);
        if (used) cell->Init(items[i]);
    }
}

}  // namespace Zorv::Player::Rewards
