/*
 * Checks the viewer that shows a currency's icon and an amount in text fields. Its type decides
 * what the amount means: a purse follows the balance, a price is compared with the balance, and a
 * custom amount is left alone. Updates arrive through the currency's coin signal, so after the
 * first frame the shown text changes within the call that changes the balance. The rest guards
 * that subscription: one listener on the current currency, and none on a replaced one or after the
 * viewer is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "progression/coin_manager.h"
#include "progression/coin_viewer.h"
#include "progression/price.h"
#include "tests/support/headless.h"

namespace {

using Economy::Coins::CoinManager;
using Economy::Coins::CoinViewer;
using Economy::Coins::CoinViewType;

// Two currencies with different tags and icons, so a viewer that mixes them up shows it in both
// the amount and the picture.
class CoinViewers : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        plasma.coinTag = "Plasma";
        plasma.coinIcon = engine::Sprites::Get("blob");
        plasma.OnEnable();
        genes.coinTag = "Genes";
        genes.coinIcon = engine::Sprites::Get("ring");
        genes.OnEnable();
    }
    // A viewer with an icon, a formatted text and a localised text, not yet started.
    CoinViewer& Viewer(CoinViewType type, CoinManager* currency) {
        engine::GameObject& object = Make("Viewer");
        auto& viewer = object.AddComponent<CoinViewer>();
        viewer.viewType = type;
        viewer.manager = currency;
        // The icon, text and phrase fields point at the parts of the viewer built last; a second
        // call in the same test would redirect them.
        icon = &Make("Icon", &object.transform()).AddComponent<engine::Image>();
        viewer.icons.emplace_back(icon);
        text = &Make("Text", &object.transform()).AddComponent<engine::Text>();
        viewer.textFields.push_back({text, "{0} coins"});
        engine::GameObject& phraseObject = Make("Phrase", &object.transform());
        phraseObject.AddComponent<engine::Text>();
        phrase = &phraseObject.AddComponent<engine::LocalizedText>();
        phrase->SetPhraseName("Costs {0}");
        viewer.localizedTextFields.emplace_back(phrase);
        // Both signals go into one list, so a test can check their order as well as their number.
        viewer.OnEnoughPrice.AddListener([this] { signals.push_back("enough"); });
        viewer.OnNotEnoughPrice.AddListener([this] { signals.push_back("not enough"); });
        return viewer;
    }

    CoinManager plasma;
    CoinManager genes;
    engine::Image* icon = nullptr;
    engine::Text* text = nullptr;
    engine::LocalizedText* phrase = nullptr;
    std::vector<std::string> signals;
};

TEST_F(CoinViewers, APurseShowsTheCurrencysIconAndAmountAndFollowsIt) {
    // Paid in before the viewer exists, so the viewer has to read the balance when it starts and
    // cannot rely on a signal for it.
    plasma.Transact(40);
    CoinViewer& viewer = Viewer(CoinViewType::Purse, &plasma);
    Step();
    EXPECT_EQ(icon->sprite(), plasma.coinIcon);
    EXPECT_EQ(text->text(), "40 coins");
    plasma.Earn(5);
    EXPECT_EQ(viewer.Value(), 45);
    EXPECT_EQ(text->text(), "45 coins");
    // The phrase receives the bare number as its argument, since it has its own wording; the text
    // field's format is not applied to it.
    EXPECT_EQ(phrase->arguments(), std::vector<std::string>{"45"});
    EXPECT_TRUE(signals.empty()) << "only a price viewer tells enough from not enough";
}

TEST_F(CoinViewers, APriceViewerColoursThePriceByWhetherThePurseHoldsIt) {
    // One coin short of the price of 100, so the later gain of 1 lands exactly on it and shows
    // that an equal balance is enough.
    plasma.Transact(99);
    CoinViewer& viewer = Viewer(CoinViewType::Price, &plasma);
    Step();
    viewer.SetValue(100);
    EXPECT_EQ(text->color(), viewer.notEnoughColor);
    EXPECT_EQ(phrase->color(), viewer.notEnoughColor);
    // A single entry also means that the first frame, with no price set yet, raised no signal.
    EXPECT_EQ(signals, std::vector<std::string>{"not enough"});
    EXPECT_EQ(text->text(), "100 coins") << "the price itself, not the purse";
    // The price is not set again; the change of balance alone makes the viewer compare anew, and
    // it leaves the shown price at 100.
    plasma.Earn(1);
    EXPECT_EQ(text->color(), viewer.normalColor);
    EXPECT_EQ(phrase->color(), viewer.normalColor);
    EXPECT_EQ(signals, (std::vector<std::string>{"not enough", "enough"}));
    EXPECT_EQ(text->text(), "100 coins");
}

TEST_F(CoinViewers, ACustomViewerShowsItsAmountUncoloured) {
    CoinViewer& viewer = Viewer(CoinViewType::Custom, &plasma);
    Step();
    // A colour of the test's own, set after the first frame, so any recolouring by the two calls
    // below would be seen.
    text->SetColor({0.2f, 0.3f, 0.4f, 1.0f});
    viewer.SetValue(7);
    // The viewer has a currency, but a custom amount does not follow it: the text stays at 7 and
    // does not become 3.
    plasma.Transact(3);
    EXPECT_EQ(text->text(), "7 coins");
    EXPECT_EQ(text->color(), (engine::Color{0.2f, 0.3f, 0.4f, 1.0f}));
    EXPECT_TRUE(signals.empty());
}

TEST_F(CoinViewers, ANewCurrencyReplacesTheOldOne) {
    CoinViewer& viewer = Viewer(CoinViewType::Purse, &plasma);
    Step();
    viewer.SetManager(&genes);
    EXPECT_EQ(icon->sprite(), genes.coinIcon);
    // The old currency changes after the switch; a listener still attached to it would refresh the
    // viewer.
    plasma.Transact(50);
    EXPECT_EQ(viewer.Value(), 0) << "the old currency is no longer followed";
    genes.Transact(8);
    EXPECT_EQ(viewer.Value(), 8);
    // The counts are checked on both sides because a listener left behind or added twice need not
    // show in the displayed value.
    EXPECT_EQ(plasma.OnCoinUpdated.GetListenerCount(), 0u);
    EXPECT_EQ(genes.OnCoinUpdated.GetListenerCount(), 1u);
}

TEST_F(CoinViewers, APriceSetsTheCurrencyAndItsValue) {
    genes.priceMultiplier = 2.0f;
    // Started without a currency, so both the icon and the amount have to come from the price
    // given later.
    CoinViewer& viewer = Viewer(CoinViewType::Price, nullptr);
    Step();
    Economy::Coins::Price price;
    price.price = 30;
    price.usePriceMultiplier = true;
    price.coinManager = &genes;
    price.sellPercent = 0.5f;
    viewer.SetPrice(price);
    EXPECT_EQ(viewer.Manager(), &genes);
    // The viewer takes the multiplied value, 30 * 2 = 60.
    EXPECT_EQ(viewer.Value(), 60);
    EXPECT_EQ(icon->sprite(), genes.coinIcon);
    // The price handed back already includes the multiplier, so its flag must be off; with it on,
    // working out the value again would give 120. The sell share given above is not carried over
    // either.
    const Economy::Coins::Price shown = viewer.Price();
    EXPECT_EQ(shown.price, 60);
    EXPECT_FALSE(shown.usePriceMultiplier);
    EXPECT_EQ(shown.sellPercent, 0.0f);
    EXPECT_EQ(shown.coinManager.Get(), &genes);
}

TEST_F(CoinViewers, ACurrencySetBeforeTheFirstFrameIsFollowedOnce) {
    CoinViewer& viewer = Viewer(CoinViewType::Purse, nullptr);
    // Both this call and the viewer's start could subscribe; two listeners would refresh the
    // viewer twice for one change.
    viewer.SetManager(&plasma);
    Step();
    EXPECT_EQ(plasma.OnCoinUpdated.GetListenerCount(), 1u);
}

TEST_F(CoinViewers, ADestroyedViewerStopsFollowing) {
    CoinViewer& viewer = Viewer(CoinViewType::Purse, &plasma);
    Step();
    engine::Destroy(&viewer.gameObject());
    Step();
    EXPECT_EQ(plasma.OnCoinUpdated.GetListenerCount(), 0u);
    // The currency outlives the viewer, so a change after the destruction must run without
    // reaching it.
    plasma.Transact(5);
}

TEST_F(CoinViewers, AViewerWithoutACurrencyShowsNothing) {
    Viewer(CoinViewType::Purse, nullptr);
    // A marker text set before the first frame: it would be replaced if the viewer wrote even a
    // zero without having a currency.
    text->SetText("-");
    Step();
    EXPECT_EQ(text->text(), "-");
    EXPECT_EQ(icon->sprite(), nullptr);
}

}  // namespace
