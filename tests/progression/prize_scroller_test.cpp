/*
 * Exercises a strip of reward cards fed by a ladder of steps. The manager keeps the reached step
 * in the preference store, fills the view with cards and pays the step's coins, while the view
 * turns a slider value between 0 and 1 into a card and back. The tests set that value, let
 * simulated time pass, then read the slider, the purse and the claim lock. A claim made away from
 * the reached card runs as a scroll, a wait and a payment, with the strip's own settling switched
 * off meanwhile.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/store/preference_store.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "progression/coin_manager.h"
#include "progression/rewarding_item.h"
#include "progression/rewarding_manager.h"
#include "progression/rewarding_map.h"
#include "progression/rewarding_view.h"
#include "tests/support/headless.h"

namespace {

using namespace Economy::Rewards;

// A scroller of five plasma steps paying 10, 20, 30, 40 and 50.
class PrizeScroller : public testsupport::HeadlessTest {
protected:
    // The steps hold the address of plasma, so the currency has to live as long as the map; both
    // are members of the fixture. The root's name matters too: the tests find the step under
    // Scroller/StepID.
    PrizeScroller() {
        plasma.coinTag = "Plasma";
        plasma.coinFullName = "Plasma";
        plasma.OnEnable();
        for (int value : {10, 20, 30, 40, 50}) map.steps.push_back({{{RewardType::Coins, value, &plasma}}});
        engine::GameObject& root = Make("Scroller");
        manager = &root.AddComponent<RewardingManager>();
        manager->rewardingMap = &map;
        view = &Make("Strip", &root.transform()).AddComponent<RewardingView>();
        view->parent = &Make("Cards", &view->transform()).transform();
        view->scrollbar = &Make("Scrollbar", &view->transform()).AddComponent<engine::Slider>();
        view->itemOriginal = engine::Template("Card", [](engine::GameObject& card) {
            auto& item = card.AddComponent<RewardingItem>();
            item.idText = &engine::GameObject::Create("Id", &card.transform()).AddComponent<engine::Text>();
            item.nameText =
                &engine::GameObject::Create("Name", &card.transform()).AddComponent<engine::Text>();
            // A marker text: a card that still shows it was filled from a step that supplied no
            // name.
            item.nameText->SetText("Nothing here");
            item.descriptionText =
                &engine::GameObject::Create("Description", &card.transform()).AddComponent<engine::Text>();
        });
        manager->view = view;
    }

    float ScrollValue() const { return view->scrollbar->value(); }
    void SetScrollValue(float value) { view->scrollbar->SetValue(value); }

    Economy::Coins::CoinManager plasma;
    RewardingMap map;
    RewardingManager* manager = nullptr;
    RewardingView* view = nullptr;
};

// The number is written straight into the store, past the setter, so the getter itself has to
// reduce it. With five steps 7 becomes 2, and negative numbers wrap upwards: -3 + 5 = 2, where the
// plain C++ remainder would give -3.
TEST_F(PrizeScroller, TheStoredStepIsAlwaysAStepOfTheLadder) {
    const std::vector<std::pair<int, int>> cases{{7, 2}, {-3, 2}, {0, 0}, {4, 4}, {5, 0}, {-5, 0}, {-1, 4}};
    for (const auto& [stored, step] : cases) {
        engine::PlayerPrefs::SetInt("Scroller/StepID", stored);
        EXPECT_EQ(manager->RewardingStepID(), step) << "stored " << stored;
    }
}

// The setter reduces before it writes, so the store holds 12 - 10 = 2 and -1 + 5 = 4, not the
// numbers passed in.
TEST_F(PrizeScroller, AStepIsStoredReducedToTheLadder) {
    manager->SetRewardingStepID(12);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Scroller/StepID"), 2);
    manager->SetRewardingStepID(-1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Scroller/StepID"), 4);
}

TEST_F(PrizeScroller, TheNextStepAfterTheLastIsTheFirst) {
    manager->SetRewardingStepID(3);
    manager->NextStep();
    EXPECT_EQ(manager->RewardingStepID(), 4);
    manager->NextStep();
    EXPECT_EQ(manager->RewardingStepID(), 0);
    EXPECT_EQ(manager->RewardingStep(), &map.steps[0]);
}

// An empty ladder leaves no step count to reduce the stored 3 by, so the id falls back to 0 and
// the step to null. Claim then stops before raising OnClaim.
TEST_F(PrizeScroller, ALadderWithoutStepsHasNoCardAndPaysNothing) {
    map.steps.clear();
    engine::PlayerPrefs::SetInt("Scroller/StepID", 3);
    int claims = 0;
    manager->OnClaim.AddListener([&] { ++claims; });
    manager->FillView();
    manager->Claim();
    manager->NextStep();
    EXPECT_EQ(manager->RewardingStepID(), 0);
    EXPECT_EQ(manager->RewardingStep(), nullptr);
    EXPECT_EQ(view->Count(), 0);
    EXPECT_EQ(claims, 0);
    EXPECT_EQ(plasma.Coins(), 0);
}

TEST_F(PrizeScroller, FillingTheViewMakesACardPerStepNumberedFromOne) {
    manager->FillView();
    ASSERT_EQ(view->Count(), 5);
    EXPECT_EQ(view->Item(0)->idText->text(), "1");
    EXPECT_EQ(view->Item(4)->idText->text(), "5");
    EXPECT_EQ(view->Item(2)->nameText->text(), "Plasma");
    EXPECT_EQ(view->Item(2)->descriptionText->text(), "30");
    // A second fill has to replace the five cards, not add five more. The children are counted
    // after a frame, by which time the old cards must have left the parent.
    manager->FillView();
    Step();
    EXPECT_EQ(view->Count(), 5);
    EXPECT_EQ(view->parent->childCount(), 5);
}

// There are two ways to have nothing to show or pay: an empty reward list, and a coin reward
// without its currency. The claim is made on the second kind, and unlike a claim on an empty
// ladder it still raises OnClaim.
TEST_F(PrizeScroller, AStepThatIsNotACoinRewardKeepsTheTemplateAndPaysNothing) {
    map.steps[1].list.clear();
    map.steps[2].list[0].obj = nullptr;
    manager->FillView();
    EXPECT_EQ(view->Item(1)->nameText->text(), "Nothing here");
    manager->SetRewardingStepID(2);
    int claims = 0;
    manager->OnClaim.AddListener([&] { ++claims; });
    manager->Claim();
    EXPECT_EQ(plasma.Coins(), 0);
    EXPECT_EQ(claims, 1);
}

// Five cards lie 1/4 apart, so card 3 sits at 0.75. Going back, 0.62 * 4 = 2.48 gives card 2; the
// ties 0.625 * 4 = 2.5 and 0.875 * 4 = 3.5 go to the even cards 2 and 4.
TEST_F(PrizeScroller, CardsSitEvenlyAlongTheScrollbarAndHalvesGoToTheEvenCard) {
    manager->FillView();
    EXPECT_EQ(view->ClosestItem(0.62f), 2);
    EXPECT_FLOAT_EQ(view->ItemScrollValue(3), 0.75f);
    EXPECT_EQ(view->ClosestItem(0.625f), 2);
    EXPECT_EQ(view->ClosestItem(0.875f), 4);
    EXPECT_EQ(view->ClosestItem(1.0f), 4);
}

TEST_F(PrizeScroller, SelectingACardLeavesTheOthersSelected) {
    manager->FillView();
    view->SetSelectedID(1);
    view->SetSelectedID(3);
    EXPECT_TRUE(view->Item(1)->Selected());
    EXPECT_TRUE(view->Item(3)->Selected());
    EXPECT_FLOAT_EQ(view->selectedValue, 0.75f);
}

// At 0.6 the strip is at 0.6 * 4 = 2.4 cards, so card 2 draws it to 2 / 4 = 0.5.
TEST_F(PrizeScroller, AReleasedStripSettlesOnItsClosestCard) {
    manager->FillView();
    SetScrollValue(0.6f);
    StepSeconds(2.0f);
    EXPECT_NEAR(ScrollValue(), 0.5f, 0.001f);
}

TEST_F(PrizeScroller, GoingToTheReachedStepScrollsThereInASecond) {
    manager->FillView();
    manager->SetRewardingStepID(3);
    manager->GoToSelected();
    EXPECT_EQ(view->SelectedID(), 3);
    StepSeconds(1.1f);
    EXPECT_NEAR(ScrollValue(), 0.75f, 0.001f);
}

// The slider already stands at card 2's place, 2 / 4 = 0.5, so the payment happens inside DoClaim,
// without a frame being run.
TEST_F(PrizeScroller, AClaimOnTheRestingCardPaysAtOnce) {
    manager->FillView();
    manager->SetRewardingStepID(2);
    view->SetSelectedID(2);
    SetScrollValue(0.5f);
    manager->DoClaim();
    EXPECT_EQ(plasma.Coins(), 30);
    EXPECT_FALSE(manager->lockClaim);
}

TEST_F(PrizeScroller, AClaimElsewhereScrollsBackWaitsASecondThenPaysOnce) {
    manager->FillView();
    manager->SetRewardingStepID(0);
    view->SetSelectedID(0);
    SetScrollValue(0.5f);
    manager->DoClaim();
    EXPECT_TRUE(manager->lockClaim);
    EXPECT_FALSE(view->Stabilization());
    // The strip is back at card 0 within 0.6 seconds. The payment falls between 1.4 and 1.6
    // seconds after the claim, once the wait has followed the scroll.
    StepSeconds(0.6f);
    EXPECT_NEAR(ScrollValue(), 0.0f, 0.001f);
    // This claim meets the lock: it must neither restart the wait nor add a second payment, which
    // the last two seconds confirm.
    manager->DoClaim();
    StepSeconds(0.8f);
    EXPECT_EQ(plasma.Coins(), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(plasma.Coins(), 10);
    EXPECT_FALSE(manager->lockClaim);
    EXPECT_TRUE(view->Stabilization());
    StepSeconds(2.0f);
    EXPECT_EQ(plasma.Coins(), 10);
}

// Switching the object off drops the claim under way. The lock and the settling have to be
// restored then, or no later claim could start; the three seconds show that the dropped payment
// does not arrive late.
TEST_F(PrizeScroller, ClosingTheScreenDuringTheScrollBackUnlocksTheNextClaim) {
    manager->FillView();
    view->SetSelectedID(0);
    SetScrollValue(0.5f);
    manager->DoClaim();
    manager->gameObject().SetActive(false);
    manager->gameObject().SetActive(true);
    EXPECT_FALSE(manager->lockClaim);
    EXPECT_TRUE(view->Stabilization());
    StepSeconds(3.0f);
    EXPECT_EQ(plasma.Coins(), 0);
}

}  // namespace
