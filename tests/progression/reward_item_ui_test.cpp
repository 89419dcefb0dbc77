/*
 * Tests the cells that display a reward item, the lists that share out chances and draw a cell by
 * weight, and the row that shows several prizes. Cells are built with their texts and icon in
 * place, then filled either by Init or on their first frame from an item assigned beforehand.
 * Lists turn the items' chances into shares of the sum, both for the percentage shown and for the
 * draw. Draws are made repeatable by putting a scripted source behind the random numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "foundation/object_info.h"
#include "progression/reward_item.h"
#include "progression/reward_item_ui.h"
#include "tests/support/headless.h"

namespace {

using namespace Zorv::Player::Rewards;

class RewardCells : public testsupport::HeadlessTest {
protected:
    // Items are held by pointer, so the references handed out stay valid while the store grows.
    // The name is made after the insertion, which numbers the first item Prize/1.
    RewardItem& NewItem(float chance, int quantity = 1) {
        auto& item = *itemStore.emplace_back(std::make_unique<RewardItem>());
        item.chance = chance;
        item.quantity = quantity;
        item.name = "Prize/" + std::to_string(itemStore.size());
        return item;
    }
    // A cell with its texts and icon, built as a screen would: its first frame comes later.
    RewardItemUI& NewCell(RewardItem* item = nullptr) {
        // The scope stays open until the function returns, so the text and icon references and the
        // item are all set before it closes.
        engine::BuildScope scope;
        engine::GameObject& root = Make("Cell");
        auto& cell = root.AddComponent<RewardItemUI>();
        engine::GameObject& prize = Make("Prize", &root.transform());
        prize.AddComponent<engine::Text>();
        cell.prizeText = &prize.AddComponent<engine::LocalizedText>();
        cell.chanceText = &Make("Chance", &root.transform()).AddComponent<engine::Text>();
        cell.quantityText = &Make("Quantity", &root.transform()).AddComponent<engine::Text>();
        cell.icon = &Make("Icon", &root.transform()).AddComponent<engine::Image>();
        cell.rewardItem = item;
        return cell;
    }
    RewardListUI& ListOf(const std::vector<float>& chances) {
        auto& list = Make("List").AddComponent<RewardListUI>();
        for (float chance : chances) list.items.emplace_back(&NewCell(&NewItem(chance)));
        return list;
    }
    // The plain pointer is taken before ownership moves to Random, so the reference returned is
    // usable only while this source stays installed.
    engine::ScriptedRandomSource& Script() {
        auto source = std::make_unique<engine::ScriptedRandomSource>();
        auto* script = source.get();
        engine::Random::SetSource(std::move(source));
        return *script;
    }

    std::vector<std::unique_ptr<RewardItem>> itemStore;
};

TEST_F(RewardCells, ACellShowsItsItemsNameColourQuantityAndIcon) {
    RewardItem& item = NewItem(1.0f, 3);
    item.color = {1.0f, 0.5f, 0.0f, 1.0f};
    item.image = engine::Sprites::Get("circle");
    RewardItemUI& cell = NewCell();
    cell.Init(&item);
    EXPECT_EQ(cell.prizeText->phraseName(), item.name);
    EXPECT_EQ(cell.prizeText->color(), item.color);
    EXPECT_EQ(cell.quantityText->text(), "x3");
    EXPECT_EQ(cell.icon->sprite(), item.image);
}

// An empty text stands for the hidden quantity. The cell is then given its own item again, so that
// it is drawn with the changed format and setting.
TEST_F(RewardCells, TheQuantityOfOneIsHiddenUnlessAskedFor) {
    RewardItemUI& cell = NewCell();
    cell.Init(&NewItem(1.0f, 1));
    EXPECT_EQ(cell.quantityText->text(), "");
    cell.hideQuantityForOne = false;
    cell.quantityFormat = "{0} pcs";
    cell.Init(cell.GetRewardItem());
    EXPECT_EQ(cell.quantityText->text(), "1 pcs");
}

TEST_F(RewardCells, IgnoringTheColourKeepsTheTextsOwn) {
    RewardItem& item = NewItem(1.0f);
    item.color = {0.0f, 1.0f, 0.0f, 1.0f};
    RewardItemUI& cell = NewCell();
    cell.prizeText->SetColor(engine::Color::white());
    cell.ignoreColor = true;
    cell.Init(&item);
    EXPECT_EQ(cell.prizeText->color(), engine::Color::white());
}

// Init is not called here: the cell has to pick up the rewardItem it was built with once a frame
// runs.
TEST_F(RewardCells, ACellGivenItsItemBeforehandShowsItOnItsFirstFrame) {
    RewardItemUI& cell = NewCell(&NewItem(1.0f, 4));
    Step();
    EXPECT_EQ(cell.quantityText->text(), "x4");
}

// Each Init raises exactly one of the two notices. CallAdvancedInfo then passes on the info of the
// item shown last, as the same pointer the item holds.
TEST_F(RewardCells, AFurtherDescriptionIsOfferedOnlyWhenTheItemHasOne) {
    ObjectInfo more;
    RewardItem& plain = NewItem(1.0f);
    RewardItem& described = NewItem(1.0f);
    described.extendedInfo = &more;
    RewardItemUI& cell = NewCell();
    std::vector<std::string> heard;
    cell.OnHasAdvancedInfo.AddListener([&] { heard.push_back("has"); });
    cell.OnHasNoAdvancedInfo.AddListener([&] { heard.push_back("has not"); });
    ObjectInfo* called = nullptr;
    cell.OnCallAdvancedInfo.AddListener([&](ObjectInfo* info) { called = info; });
    cell.Init(&plain);
    cell.Init(&described);
    cell.CallAdvancedInfo();
    EXPECT_EQ(heard, (std::vector<std::string>{"has not", "has"}));
    EXPECT_EQ(called, &more);
}

// The sum is 1 + 1 + 2 = 4, so the shares are 1/4, 1/4 and 2/4. The cells get their percentages
// during the frame, as no cell can know the sum on its own.
TEST_F(RewardCells, EachCellOfAListShowsItsShareAsAWholePercentage) {
    RewardListUI& list = ListOf({1.0f, 1.0f, 2.0f});
    Step();
    EXPECT_FLOAT_EQ(list.chanceSum, 4.0f);
    std::vector<std::string> shown;
    for (const auto& cell : list.items) shown.push_back(cell->chanceText->text());
    EXPECT_EQ(shown, (std::vector<std::string>{"25%", "25%", "50%"}));
}

// 0.125 is exact in binary, so 12.5 is a true tie: it gives 13, where rounding to even would give
// 12. A third, 33.3, goes down to 33.
TEST(RewardChances, ASharesHalfPercentRoundsAwayFromZero) {
    EXPECT_EQ(ChanceText(0.125f), "13%");
    EXPECT_EQ(ChanceText(0.0f), "0%");
    EXPECT_EQ(ChanceText(1.0f), "100%");
    EXPECT_EQ(ChanceText(1.0f / 3.0f), "33%");
}

// The weights end at 1, 2 and 4. The scripted units scaled by 4 are 0, 1.2, 2.4 and 3.96, which
// fall into cells 0, 1, 2 and 2. No frame is run first, so the draw must not depend on one.
TEST_F(RewardCells, AListDrawFollowsTheWeights) {
    RewardListUI& list = ListOf({1.0f, 1.0f, 2.0f});
    auto& script = Script();
    for (double unit : {0.0, 0.3, 0.6, 0.99}) script.Push(unit);
    std::vector<RewardItemUI*> drawn;
    for (int i = 0; i < 4; ++i) drawn.push_back(list.GetRandomItem());
    EXPECT_EQ(drawn, (std::vector<RewardItemUI*>{list.items[0].Get(), list.items[1].Get(),
                                                 list.items[2].Get(), list.items[2].Get()}));
}

// A unit of 1.0 lands on the full sum of 3, past the last range. The draw then falls back to the
// last cell with a weight, not to the last cell of the list, whose chance is 0.
TEST_F(RewardCells, AListDrawAtTheFullSumIsTheLastCellThatCanBeDrawn) {
    RewardListUI& list = ListOf({1.0f, 2.0f, 0.0f});
    Script().Push(1.0);
    EXPECT_EQ(list.GetRandomItem(), list.items[1].Get());
}

// Callers have to expect null, both from an empty list and from one whose weights add up to 0.
TEST_F(RewardCells, AListWithoutWeightDrawsNoCell) {
    EXPECT_EQ(ListOf({}).GetRandomItem(), nullptr);
    EXPECT_EQ(ListOf({0.0f, 0.0f}).GetRandomItem(), nullptr);
}

TEST_F(RewardCells, SeveralPrizesFillTheCellsInOrderAndHideTheRest) {
    auto& row = Make("Row").AddComponent<MultiRewardItemUI>();
    for (int i = 0; i < 3; ++i) row.rewardItemsUI.emplace_back(&NewCell());
    std::vector<RewardItem*> prizes{&NewItem(1.0f, 2), &NewItem(1.0f, 5)};
    row.ShowRewards(prizes);
    EXPECT_TRUE(row.rewardItemsUI[0]->gameObject().activeSelf());
    EXPECT_TRUE(row.rewardItemsUI[1]->gameObject().activeSelf());
    EXPECT_FALSE(row.rewardItemsUI[2]->gameObject().activeSelf());
    EXPECT_EQ(row.rewardItemsUI[1]->GetRewardItem(), prizes[1]);

    // A single prize goes through the same cells: it takes cell 0, replacing the earlier prize
    // there, and cell 1 has to be hidden again.
    row.ShowReward(prizes[1]);
    EXPECT_TRUE(row.rewardItemsUI[0]->gameObject().activeSelf());
    EXPECT_FALSE(row.rewardItemsUI[1]->gameObject().activeSelf());
    EXPECT_EQ(row.rewardItemsUI[0]->quantityText->text(), "x5");
}

}  // namespace
