/*
 * Tests a small shop from its entries up to the purchase page. Two products share one plasma
 * purse; each is shown by an entry in a list, and the controller buys, sells and selects through
 * those entries. A product's change signal refreshes its entry, and the entry in turn makes the
 * controller select it again. The fixture records selections, sales and notices through listeners,
 * so that most tests act once and then compare what was heard. PurchasePage adds the dialog on top
 * and checks its side, texts, prices, buttons and the lifetime of its description content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "progression/coin_manager.h"
#include "progression/coin_viewer.h"
#include "progression/product.h"
#include "progression/purchase_dialog.h"
#include "progression/shop_controller.h"
#include "progression/shop_item.h"
#include "tests/support/headless.h"

namespace {

using Economy::Coins::CoinManager;
using Economy::Coins::CoinViewer;
using Economy::Coins::Price;
using Economy::Products::ConsumingType;
using Economy::Products::Product;
using UI::Shop::PurchaseDialog;
using UI::Shop::ShopController;
using UI::Shop::ShopItem;

// A shop of 800 × 600 with two entries, Jaws (100 plasma, growing by half) and Fin (40),
// its four notices, and the purchase page.
class Shop : public testsupport::HeadlessTest {
protected:
    // A product's price grows by half with each copy owned, so Jaws costs 100, then 150, then 225.
    // A sale pays half of what the last copy cost, which is 75 with two owned.
    void SetUp() override {
        plasma.coinTag = "Plasma";
        for (Product* product : {&jaws, &fin}) {
            product->priceMultiplier = 1.5f;
            product->type = "Item";
            Price price;
            price.coinManager = &plasma;
            price.sellPercent = 0.5f;
            product->prices.prices = {price};
        }
        jaws.name = "Items/Jaws";
        jaws.info = "Items/Jaws/Info";
        jaws.tag = "Products/Jaws";
        jaws.prices.prices[0].price = 100;
        fin.name = "Items/Fin";
        fin.info = "Items/Fin/Info";
        fin.tag = "Products/Fin";
        fin.prices.prices[0].price = 40;

        // At the world's origin, so "left of the middle" is a negative x.
        engine::GameObject& root = Make("Shop");
        list = &engine::RectTransform::Of(Make("List", &root.transform()));
        // The pivot is at the middle of the top edge. Places in the list thus run from -400 to 400
        // across and from 0 down to -600, which the notice tests rely on.
        list->SetPivot({0.5f, 1.0f});
        list->SetSizeDelta({800.0f, 600.0f});
        controller = &root.AddComponent<ShopController>();
        controller->content = list;
        controller->OnSelected.AddListener([this](ShopItem* item) { selections.push_back(item); });
        controller->OnSuccessfullyBought.AddListener([this] { ++bought; });
        controller->OnSuccessfullySold.AddListener([this] { ++sold; });
        for (const char* corner : {"LU", "RU", "LD", "RD"}) {
            auto& animator =
                Make(std::string("Notice ") + corner, &list->transform()).AddComponent<engine::Animator>();
            // Instead of animating, the state writes down which corner was played and returns an
            // empty sequence.
            animator.AddState(ShopController::kShowState, [this, corner](engine::GameObject&) {
                shown.push_back(corner);
                return engine::Tweens::CreateSequence();
            });
            notices.push_back(&animator);
        }
        controller->notificationLU = notices[0];
        controller->notificationRU = notices[1];
        controller->notificationLD = notices[2];
        controller->notificationRD = notices[3];
        jawsItem = &Entry("Jaws Entry", jaws, {-300.0f, -150.0f});
        finItem = &Entry("Fin Entry", fin, {300.0f, -150.0f});
        // Gives both entries their first frame, so a test starts with the products already shown.
        Step();
    }
    // Builds an entry with a price, a count and a name below it and assigns the product last.
    ShopItem& Entry(const std::string& name, Product& product, engine::Vector2 at) {
        engine::GameObject& object = Make(name, &list->transform());
        object.transform().SetLocalPosition({at.x, at.y, 0.0f});
        auto& item = object.AddComponent<ShopItem>();
        auto& viewer = object.AddComponent<CoinViewer>();
        viewer.viewType = Economy::Coins::CoinViewType::Price;
        // The format "{0}" makes the text the bare number, which PriceText returns and the tests
        // compare.
        viewer.textFields.push_back(
            {&Make("Price", &object.transform()).AddComponent<engine::Text>(), "{0}"});
        item.price = &viewer;
        item.count = &Make("Count", &object.transform()).AddComponent<engine::Text>();
        Make("Name", &object.transform()).AddComponent<engine::Text>();
        // The index relies on the order of creation: Price is child 0, Count is 1 and Name is 2. A
        // child added before Name would put the localized text on the wrong object.
        item.nameText = &object.transform().GetChild(2)->gameObject().AddComponent<engine::LocalizedText>();
        item.product = &product;
        return item;
    }
    static std::string PriceText(const ShopItem& item) { return item.price->textFields[0].text->text(); }

    CoinManager plasma;
    Product jaws, fin;
    engine::RectTransform* list = nullptr;
    ShopController* controller = nullptr;
    std::vector<engine::Animator*> notices;
    ShopItem* jawsItem = nullptr;
    ShopItem* finItem = nullptr;
    std::vector<ShopItem*> selections;
    std::vector<std::string> shown;
    int bought = 0, sold = 0;
};

TEST_F(Shop, AnEntryShowsItsProductAndFollowsEveryChange) {
    EXPECT_EQ(PriceText(*jawsItem), "100");
    EXPECT_EQ(jawsItem->count->text(), "0");
    EXPECT_EQ(jawsItem->nameText->phraseName(), "Items/Jaws");
    EXPECT_EQ(jawsItem->price->Manager(), &plasma);
    int initialized = 0;
    // Added after the first showing, so it counts only refreshes caused by a later change.
    jawsItem->OnInitialized.AddListener([&initialized](ShopItem*) { ++initialized; });
    jaws.BuyQuantityWithoutPrice(2);
    EXPECT_GT(initialized, 0);
    // Two copies raise the price twice: 100 × 1.5 × 1.5 = 225.
    EXPECT_EQ(PriceText(*jawsItem), "225");
    EXPECT_EQ(jawsItem->count->text(), "2");
    jaws.hasMaxBound = true;
    jaws.maxCount = 3;
    // Bought for free because the purse holds nothing. It is the third copy of at most three, so
    // the count gives way to the text for the maximum.
    jaws.Buy(Product::kFree);
    EXPECT_EQ(jawsItem->count->text(), ShopItem::kMaxText);
    EXPECT_EQ(jawsItem->count->text(), "MAX");
}

TEST_F(Shop, AnEntryShownAnotherProductFollowsOnlyThatOne) {
    // Counts are compared with those from just before, so other listeners on the product don't
    // matter.
    const size_t jawsListeners = jaws.OnProductChanged.GetListenerCount();
    jawsItem->InitProduct(&fin);
    EXPECT_EQ(jaws.OnProductChanged.GetListenerCount(), jawsListeners - 1);
    EXPECT_EQ(PriceText(*jawsItem), "40");
    jaws.BuyQuantityWithoutPrice(1);
    EXPECT_EQ(jawsItem->count->text(), "0") << "Jaws no longer shows here";
    const size_t finListeners = fin.OnProductChanged.GetListenerCount();
    // The listener must go together with the entry. Otherwise a later change of the product would
    // call into an object that no longer exists.
    engine::Destroy(&jawsItem->gameObject());
    Step();
    EXPECT_EQ(fin.OnProductChanged.GetListenerCount(), finListeners - 1) << "a gone entry follows nothing";
}

TEST_F(Shop, SelectingAnnouncesOnlyChanges) {
    std::vector<std::string> seen;
    jawsItem->OnSelected.AddListener([&seen](ShopItem*) { seen.push_back("on"); });
    jawsItem->OnUnSelected.AddListener([&seen](ShopItem*) { seen.push_back("off"); });
    jawsItem->SetSelected(true);
    jawsItem->SetSelected(true);
    jawsItem->SetSelected(false);
    jawsItem->SetSelected(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"on", "off"}));
}

TEST_F(Shop, SelectingAnotherEntryUnselectsTheFirst) {
    jawsItem->SetSelected(true);
    controller->SelectItem(jawsItem);
    finItem->SetSelected(true);
    // The controller holds one selection. Choosing Fin clears the flag on Jaws, and each choice is
    // announced once.
    controller->SelectItem(finItem);
    EXPECT_FALSE(jawsItem->Selected());
    EXPECT_EQ(controller->Selected(), finItem);
    EXPECT_EQ(selections, (std::vector<ShopItem*>{jawsItem, finItem}));
}

TEST_F(Shop, AnEntryThatShowsItsProductAfreshIsSelectedAgain) {
    controller->SelectItem(jawsItem);
    // The product changes, the entry shows it afresh, and the controller selects that entry again
    // without being asked.
    jaws.BuyQuantityWithoutPrice(1);
    ASSERT_GE(selections.size(), 2u);
    EXPECT_EQ(selections.back(), jawsItem) << "the purchase re-selects it, refreshing the page";
    const size_t before = selections.size();
    int resets = 0;
    controller->OnResetSelected.AddListener([&resets] { ++resets; });
    // The reset must also drop the link to the entry. The purchase after it would otherwise bring
    // the selection back.
    controller->ResetSelectedItem(true);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(controller->Selected(), nullptr);
    jaws.BuyQuantityWithoutPrice(1);
    EXPECT_EQ(selections.size(), before) << "once reset it no longer follows the entry";
    controller->SelectItem(jawsItem);
    jaws.BuyQuantityWithoutPrice(1);
    EXPECT_EQ(selections.back(), jawsItem) << "selected again, it follows again";
}

// One row is a purchase attempt: the copies owned and the money before it, and whether it goes
// through.
struct BuyCase {
    std::string what;
    ConsumingType type;
    int owned;
    int purse;
    int secondPrice;  // another price in the same purse; 0: none
    bool succeeds;
};

TEST_F(Shop, OnlyAPurchaseThatGoesThroughIsASuccess) {
    // The limits are tight: 99 is one short of the price of 100. The owned copy would cost 150 of
    // 1000, so its type is what stops the sale. In the last row 60 covers the second price of 50,
    // but the purchase goes by the first.
    const std::vector<BuyCase> cases = {
        {"an affordable copy", ConsumingType::Consumable, 0, 100, 0, true},
        {"no money", ConsumingType::Consumable, 0, 99, 0, false},
        {"an owned non-consumable", ConsumingType::NonConsumable, 1, 1000, 0, false},
        {"only the second price affordable", ConsumingType::Consumable, 0, 60, 50, false},
    };
    for (const BuyCase& c : cases) {
        // Moves the purse to the exact amount by paying in the difference, which may be negative.
        plasma.Transact(c.purse - plasma.Coins());
        jaws.SetCount(c.owned);
        jaws.consumingType = c.type;
        // Drops the second price a row may have added, so it can't leak into the next one.
        jaws.prices.prices.resize(1);
        if (c.secondPrice > 0) {
            jaws.prices.prices.push_back(jaws.prices.prices[0]);
            jaws.prices.prices[1].price = c.secondPrice;
        }
        bought = 0;
        controller->SelectItem(jawsItem);
        controller->BuySelected();
        EXPECT_EQ(bought, c.succeeds ? 1 : 0) << c.what;
        EXPECT_EQ(jaws.Count(), c.owned + (c.succeeds ? 1 : 0)) << c.what;
    }
    // Buying nothing is not a success either. The counter is still 0 from the last row, which
    // fails.
    controller->Buy(nullptr);
    EXPECT_EQ(bought, 0);
}

TEST_F(Shop, SellingAFreeCopyPaysAndAWornOneShowsTheLockedNotice) {
    // Two copies with one worn leave a single copy free to sell. It pays 100 × 1.5 × 0.5 = 75 into
    // an empty purse.
    jaws.SetCount(2);
    jaws.SetUsedCount(1);
    controller->SelectItem(jawsItem);
    controller->SellSelected();
    EXPECT_EQ(sold, 1);
    EXPECT_EQ(plasma.Coins(), 75);
    EXPECT_EQ(jaws.Count(), 1);
    EXPECT_TRUE(shown.empty());
    // The one copy left is worn, so nothing is sold and the notice appears instead. Jaws stands at
    // -300, -150, in the upper left quarter.
    controller->SellSelected();
    EXPECT_EQ(sold, 1) << "the last copy is worn";
    EXPECT_EQ(jaws.Count(), 1);
    EXPECT_EQ(shown, std::vector<std::string>{"LU"});
    // Both are children of the list, so their local positions can be compared directly.
    EXPECT_EQ(notices[0]->transform().localPosition(), jawsItem->transform().localPosition())
        << "the notice stands on the entry";
}

// One row places the entry in a list of a given size and names the notice expected there.
struct NoticeCase {
    engine::Vector2 list;   // the list's size
    engine::Vector2 entry;  // the entry's place
    std::string notice;
};

TEST_F(Shop, TheLockedNoticeIsTheOneOfTheEntrysQuarter) {
    // The results repeat in columns of 200 and rows of 300. For x = 100 the distance from the left
    // edge is 500, which is column 2, and even columns are left, so "LU". For x = 350 it is 750,
    // column 3, so right. At y = -650 row 2 is an upper one again, and an entry above the top edge
    // counts as the first row.
    const std::vector<NoticeCase> cases = {
        {{800, 600}, {-350, -100}, "LU"},
        {{800, 600}, {-100, -100}, "RU"},
        {{800, 600}, {100, -100}, "LU"},
        {{800, 600}, {350, -100}, "RU"},
        {{800, 600}, {-350, -400}, "LD"},
        {{800, 600}, {-100, -400}, "RD"},
        {{800, 600}, {350, -650}, "RU"},
        {{800, 600}, {-350, 100}, "LU"},
        // A list of no width or height: the first column, the first row, no division by zero.
        {{0, 600}, {350, -400}, "LD"},
        {{800, 0}, {350, -400}, "RU"},
        {{0, 0}, {-350, -400}, "LU"},
    };
    // The only copy is worn, so each attempt to sell below is refused and shows a notice without
    // changing the product.
    jaws.SetCount(1);
    jaws.SetUsedCount(1);
    controller->SelectItem(jawsItem);
    for (const NoticeCase& c : cases) {
        list->SetSizeDelta(c.list);
        jawsItem->transform().SetLocalPosition({c.entry.x, c.entry.y, 0.0f});
        shown.clear();
        controller->SellSelected();
        EXPECT_EQ(shown, std::vector<std::string>{c.notice})
            << c.list.x << " x " << c.list.y << " at " << c.entry.x << ", " << c.entry.y;
    }
    controller->ResetSelectedItem(false);
    shown.clear();
    controller->ShowLockedNotification();
    EXPECT_TRUE(shown.empty()) << "without a selection there is no entry to point at";
}

// The purchase page over the shop, with its texts, prices, buttons and a scroller whose
// content the product's description template becomes.
class PurchasePage : public Shop {
protected:
    // The shop is set up first, because the page shows its products and entries. A further frame
    // at the end starts the dialog once it is wired.
    void SetUp() override {
        Shop::SetUp();
        engine::GameObject& page = Make("Purchase Dialog");
        dialog = &page.AddComponent<PurchaseDialog>();
        dialog->title = &Localized("Title", page);
        dialog->description = &Localized("Description", page);
        engine::GameObject& scroller = Make("Scroller", &page.transform());
        dialog->descriptionContentScroller = &scroller.AddComponent<engine::ScrollView>();
        // The scroller is both the view that scrolls and the parent under which the description
        // content is created.
        dialog->descriptionContentParent = &scroller.transform();
        dialog->buyPrice = &Viewer("Buy Price", page);
        dialog->sellPrice = &Viewer("Sell Price", page);
        dialog->buyButton = &Make("Buy", &page.transform()).AddComponent<engine::Button>();
        dialog->sellButton = &Make("Sell", &page.transform()).AddComponent<engine::Button>();
        // Writing out the first pair fixes the element type for the others. Each listener copies
        // its name, so it stays valid after the loop.
        for (auto [signal, name] : {std::pair{&dialog->OnShowRight, "show right"},
                                    {&dialog->OnShowLeft, "show left"},
                                    {&dialog->OnHideRight, "hide right"},
                                    {&dialog->OnHideLeft, "hide left"}}) {
            signal->AddListener([this, name] { sides.push_back(name); });
        }
        // Jaws alone gets description content. Fin keeps none, which lets the tests check a page
        // without any.
        jaws.descriptionContent = engine::Template("Jaws Page", [](engine::GameObject& root) {
            engine::RectTransform::Of(root).SetSizeDelta({300.0f, 500.0f});
        });
        Step();
    }
    engine::LocalizedText& Localized(const std::string& name, engine::GameObject& parent) {
        engine::GameObject& object = Make(name, &parent.transform());
        object.AddComponent<engine::Text>();
        return object.AddComponent<engine::LocalizedText>();
    }
    // Has no text fields; the tests read the amount through Value instead.
    CoinViewer& Viewer(const std::string& name, engine::GameObject& parent) {
        auto& viewer = Make(name, &parent.transform()).AddComponent<CoinViewer>();
        viewer.viewType = Economy::Coins::CoinViewType::Price;
        return viewer;
    }
    engine::GameObject* Content() const { return dialog->CurrentContent(); }

    PurchaseDialog* dialog = nullptr;
    std::vector<std::string> sides;
};

TEST_F(PurchasePage, AnEntryLeftOfTheMiddleOpensThePageOnTheRightWithItsProduct) {
    jaws.SetCount(2);
    plasma.Transact(500);
    // Jaws stands at -300, so the page opens on the opposite side, the right, and doesn't cover
    // it. Fin at 300 gives the left.
    dialog->Show(jawsItem);
    EXPECT_EQ(sides, std::vector<std::string>{"show right"});
    EXPECT_TRUE(dialog->RightDirection());
    EXPECT_EQ(dialog->title->phraseName(), "Items/Jaws");
    EXPECT_EQ(dialog->description->phraseName(), "Items/Jaws/Info");
    // With two copies owned the next one costs 225, and selling one brings in half of 150.
    EXPECT_EQ(dialog->buyPrice->Value(), 225);
    EXPECT_EQ(dialog->sellPrice->Value(), 75);
    EXPECT_EQ(dialog->sellPrice->Manager(), &plasma);
    ASSERT_NE(Content(), nullptr);
    EXPECT_EQ(Content()->name, "Jaws Page");
    EXPECT_EQ(&Content()->transform().parent()->gameObject(),
              &dialog->descriptionContentScroller->gameObject());
    // Being a child of the scroller isn't enough: the view must also be told which rectangle it
    // scrolls.
    EXPECT_EQ(dialog->descriptionContentScroller->content(), &engine::RectTransform::Of(*Content()));
    sides.clear();
    dialog->Show(finItem);
    EXPECT_EQ(sides, std::vector<std::string>{"show left"});
    EXPECT_EQ(dialog->title->phraseName(), "Items/Fin");
    EXPECT_EQ(Content(), nullptr) << "Fin has no description content";
}

// One row is a state of the product and the purse, with the buttons that must react to a press.
struct ButtonCase {
    std::string what;
    int owned;
    int purse;
    bool bounded;
    bool buy;
    bool sell;
};

TEST_F(PurchasePage, TheButtonsWorkOnlyForWhatCanBeDone) {
    // The purse sits right at the limit: 99 against 100, and 149 against 150 for the second copy.
    // In the last row 10000 is plenty, so the bound of three is what switches buying off. Selling
    // needs a copy to sell and doesn't depend on the money.
    const std::vector<ButtonCase> cases = {
        {"nothing owned, enough money", 0, 100, false, true, false},
        {"nothing owned, too little", 0, 99, false, false, false},
        {"owned, too little", 1, 149, false, false, true},
        {"owned, enough", 1, 150, false, true, true},
        {"at the bound", 3, 10000, true, false, true},
    };
    jaws.maxCount = 3;
    for (const ButtonCase& c : cases) {
        jaws.hasMaxBound = c.bounded;
        jaws.SetCount(c.owned);
        plasma.Transact(c.purse - plasma.Coins());
        // The same product is shown in each row, so the buttons must be judged again even when the
        // page already has it.
        dialog->ShowProduct(&jaws);
        EXPECT_EQ(dialog->buyButton->interactable(), c.buy) << c.what;
        EXPECT_EQ(dialog->sellButton->interactable(), c.sell) << c.what;
    }
}

TEST_F(PurchasePage, ShowingTheSameProductAgainKeepsItsContent) {
    dialog->Show(jawsItem);
    // A Ref tests false once its object is destroyed, so it can tell a kept content from one that
    // was rebuilt.
    const engine::Ref<engine::GameObject> first = Content();
    jaws.BuyQuantityWithoutPrice(1);
    dialog->ShowProduct(&jaws);
    EXPECT_EQ(Content(), first.Get());
    EXPECT_EQ(dialog->buyPrice->Value(), 150) << "the prices are shown afresh";
    dialog->ShowProduct(&fin);
    // One frame is enough for the old content to go, in contrast to the second it is given when
    // the page is hidden.
    Step();
    EXPECT_FALSE(first) << "another product's page takes its place at once";
}

TEST_F(PurchasePage, HidingUnselectsTheEntryAndTheContentGoesASecondLater) {
    jawsItem->SetSelected(true);
    dialog->Show(jawsItem);
    // Taken before Hide, as the object outlives the dialog's current entry and product, which are
    // cleared at once.
    engine::Ref<engine::GameObject> content = Content();
    sides.clear();
    dialog->Hide();
    EXPECT_FALSE(jawsItem->Selected());
    EXPECT_EQ(dialog->Current(), nullptr);
    EXPECT_EQ(dialog->CurrentProduct(), nullptr);
    EXPECT_EQ(sides, std::vector<std::string>{"hide right"});
    // The two waits, 0.9 and then 1.1 seconds in total, stand on either side of the one-second
    // delay.
    StepSeconds(0.9f);
    EXPECT_TRUE(content) << "still there while the page closes";
    StepSeconds(0.2f);
    EXPECT_FALSE(content) << "gone a second after";
    dialog->Hide();
    EXPECT_EQ(sides.size(), 1u) << "hiding a hidden page does nothing";
    dialog->Show(finItem);
    sides.clear();
    // Showing no entry acts as Hide. Fin's page had opened on the left, so it also leaves on the
    // left.
    dialog->Show(nullptr);
    EXPECT_EQ(sides, std::vector<std::string>{"hide left"}) << "no entry hides it";
}

}  // namespace
