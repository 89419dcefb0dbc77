/*
 * Plays through the shop as a user would, by clicking tabs, cards and dialog buttons and pressing
 * the back key, then checks the purse, the copies owned and the visible page. The menu, its Shop
 * tab and the separate Shop scene lead to the same page, which asks for an interstitial when
 * opened. Short waits follow clicks that open or close a page. The last test carries a started
 * booster over a restart into the Play scene, where it doubles a payment.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "ads/app_open_ad_manager.h"
#include "content/booster_assets.h"
#include "content/main_menu_scene.h"
#include "content/progression_assets.h"
#include "content/scenes.h"
#include "content/shop_screen.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "microbe/microbe.h"
#include "progression/base_booster.h"
#include "progression/coin_manager.h"
#include "progression/product.h"
#include "progression/purchase_dialog.h"
#include "tests/content/menu_fixture.h"
#include "tests/support/headless.h"
#include "tests/support/scripted_ads.h"
#include "world/scene_controller.h"

namespace {

using Economy::Products::Product;

class ShopScene : public menutest::MenuTest {
protected:
    // Press and release each get a frame of their own, so the game sees a full key stroke and a
    // second call counts as a new press.
    void PressBack() {
        auto& input = runtime().GetSystem<engine::InputSystem>();
        input.PressKey(engine::KeyCode::Escape);
        Step();
        input.ReleaseKey(engine::KeyCode::Escape);
        Step();
    }
    // Dereferences the loaded product at once, so the item's name has to be in the catalogue.
    static Product& ProductOf(const std::string& item) {
        return *engine::Resources::Load<Product>(content::ProductPath(item));
    }
    static UI::Shop::PurchaseDialog& Page() {
        return *Object("Purchase Dialog")->GetComponent<UI::Shop::PurchaseDialog>();
    }
};

TEST_F(ShopScene, TheShopIsOpenedBoughtFromRefusesAWornSaleAndLeftByTheBackKey) {
    ASSERT_TRUE(Shown("Menu", "Title")) << "the menu opens on the Play tab";
    ASSERT_FALSE(Shown("Shop")) << "the shop waits for its tab";
    auto* plasma = engine::Resources::Load<Economy::Coins::CoinManager>(content::kPlasmaPath);
    ASSERT_NE(plasma, nullptr);
    plasma->Transact(500);  // as a few matches pay

    // Empties the log so that the interstitial message found below must stem from opening the
    // shop.
    log().Clear();
    ClickOn("Shop Tab Button");
    EXPECT_TRUE(Shown("Shop"));
    EXPECT_FALSE(Shown("Menu", "Title")) << "the Play tab's page is hidden";
    EXPECT_TRUE(log().Contains("Try show interstitial")) << "opening the shop asks for an interstitial";

    Product& spike = ProductOf("Spike");
    ASSERT_EQ(spike.Count(), 2) << "a new player owns what the first skin wears";
    ClickOn("Card Spike", "Face");
    // Gives the page time to come up before it is read or clicked.
    StepSeconds(0.4f);
    ASSERT_TRUE(Shown("Purchase Dialog"));
    EXPECT_EQ(Page().CurrentProduct(), &spike);
    // Read before buying, because the price depends on the copies owned: two give 60 * 1.3 * 1.3 =
    // 101.4, charged as 101, and a third copy raises it again.
    const int price = spike.Prices()[0].PriceValue();
    EXPECT_EQ(price, 101) << "60, grown by 1.3 for each of the two owned";
    ClickOn("Purchase Dialog", "Panel/Buy");
    EXPECT_EQ(plasma->Coins(), 500 - price);
    EXPECT_EQ(spike.Count(), 3);
    EXPECT_EQ(analytics().Named("some_purchase").size(), 1u) << "a buy is reported with the day's report";
    EXPECT_EQ(Page().CurrentProduct(), &spike) << "the page stays on the bought product";
    PressBack();
    StepSeconds(0.4f);
    EXPECT_FALSE(Shown("Purchase Dialog")) << "the back key closes the page first";
    EXPECT_TRUE(Shown("Shop"));

    Product& jaws = ProductOf("Jaws");
    ASSERT_EQ(jaws.UsedCount(), 1) << "the skin wears the one jaws owned";
    ClickOn("Card Jaws", "Face");
    StepSeconds(0.4f);
    EXPECT_EQ(Page().CurrentProduct(), &jaws);
    // One copy owned and one worn leaves none free to sell, so count and purse must stay as they
    // are and a notice appears instead.
    ClickOn("Purchase Dialog", "Panel/Sell");
    // A short wait, so that the notice has faded in but is still up when its state and opacity are
    // read.
    StepSeconds(0.2f);
    EXPECT_EQ(jaws.Count(), 1) << "a worn copy is not sold";
    EXPECT_EQ(plasma->Coins(), 500 - price);
    auto* notice = Object("Notice LU")->GetComponent<engine::Animator>();
    EXPECT_EQ(notice->currentState(), "Show") << "the first card's quarter is up and left";
    EXPECT_GT(Object("Notice LU")->GetComponent<engine::CanvasGroup>()->alpha(), 0.9f);

    const std::filesystem::path picture = std::filesystem::path(MICROBES_TEST_BINARY_DIR) / "shop.png";
    std::string error;
    EXPECT_TRUE(engine::Display::SaveScreenshot(picture.string(), &error)) << error;
    // A minimum size catches a file that was written but holds next to no picture.
    EXPECT_GT(std::filesystem::file_size(picture), 10000u);

    PressBack();
    StepSeconds(0.4f);
    EXPECT_FALSE(Shown("Purchase Dialog"));
    // The first press closed the page on top; with no page open, the same key now leaves the shop.
    PressBack();
    EXPECT_FALSE(Shown("Shop")) << "the back key leaves the shop";
    EXPECT_TRUE(Shown("Menu", "Title")) << "for the Play tab";
}

TEST_F(ShopScene, TheExchangeTurnsThreeGenesIntoThreeHundredPlasma) {
    auto* genes = engine::Resources::Load<Economy::Coins::CoinManager>(content::kGenesPath);
    auto* plasma = engine::Resources::Load<Economy::Coins::CoinManager>(content::kPlasmaPath);
    genes->Transact(3);
    ClickOn("Shop Tab Button");
    ClickOn("Exchange");
    ASSERT_TRUE(Shown("Exchange Dialog"));
    // Four clicks ask for more than the three genes owned, so the dialog has to stop at what the
    // purse holds. Three genes at 100 plasma each then leave 0 genes and 300 plasma.
    for (int i = 0; i < 4; ++i) ClickOn("Exchange Dialog", "Panel/More");
    ClickOn("Exchange Dialog", "Panel/Go");
    EXPECT_EQ(genes->Coins(), 0);
    EXPECT_EQ(plasma->Coins(), 300);
    PressBack();
    EXPECT_FALSE(Shown("Exchange Dialog"));
    EXPECT_TRUE(Shown("Shop"));
}

TEST_F(ShopScene, TheBackButtonAndThePlayTabLeaveTheShop) {
    ClickOn("Shop Tab Button");
    ASSERT_TRUE(Shown("Shop"));
    ClickOn("Header", "Back");
    EXPECT_FALSE(Shown("Shop"));
    EXPECT_TRUE(Shown("Menu", "Title"));
    ClickOn("Shop Tab Button");
    ClickOn("Play Tab Button");
    EXPECT_FALSE(Shown("Shop"));
    EXPECT_TRUE(Shown("Menu", "Title"));
    // The tab is already selected here; a second click must not toggle its page off.
    ClickOn("Play Tab Button");
    EXPECT_TRUE(Shown("Menu", "Title")) << "selecting the shown tab again changes nothing";
}

TEST_F(ShopScene, TheShopSceneIsTheMenuOpenedOnItsShop) {
    // Clears what the fixture's menu has logged, so the message below belongs to the Shop scene.
    log().Clear();
    engine::SceneManager::LoadScene("Shop");
    StepSeconds(0.5f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), content::kShopSceneIndex);
    EXPECT_TRUE(Shown("Shop"));
    EXPECT_FALSE(Shown("Menu", "Title"));
    EXPECT_TRUE(log().Contains("Try show interstitial")) << "the shop opens as its tab does";
    PressBack();
    EXPECT_FALSE(Shown("Shop"));
    EXPECT_TRUE(Shown("Menu", "Title")) << "its back key leads to the Play tab";
}

TEST_F(ShopScene, ABoosterBoughtAndStartedInTheShopRunsOnAfterARestartAndDoublesWhatPlayPays) {
    using namespace std::chrono_literals;
    auto* plasma = engine::Resources::Load<Economy::Coins::CoinManager>(content::kPlasmaPath);
    plasma->Transact(500);
    auto* booster = engine::Resources::Load<Zorv::Player::Progress::Boosters::BaseBooster>(
        std::string(content::kBoostersFolder) + "DoubleCoins");
    ASSERT_NE(booster, nullptr);
    Product& copies = *engine::Resources::Load<Product>(content::BoosterProductPath("DoubleCoins"));
    ClickOn("Shop Tab Button");
    // Scrolls to the end of the list where the booster cards are and runs a frame, so that the
    // card is in place before it is clicked.
    Object("Shop Canvas", "List")->GetComponent<engine::ScrollView>()->SetVerticalNormalizedPosition(0.0f);
    Step();
    EXPECT_EQ(Object("Card DoubleCoins", "Time")->GetComponent<engine::Text>()->text(), "30 min");

    // Tried with no copy owned first: the click must not start the booster for free.
    ClickOn("Card DoubleCoins", "Activate");
    EXPECT_FALSE(booster->IsActive()) << "none owned yet";
    ClickOn("Card DoubleCoins", "Face");
    StepSeconds(0.4f);
    ASSERT_TRUE(Shown("Purchase Dialog"));
    ClickOn("Purchase Dialog", "Panel/Buy");
    EXPECT_EQ(copies.Count(), 1);
    // The first copy costs the base price, 120, as no owned copies raise it yet.
    EXPECT_EQ(plasma->Coins(), 500 - 120);
    PressBack();
    StepSeconds(0.4f);
    ClickOn("Card DoubleCoins", "Activate");
    EXPECT_TRUE(booster->IsActive());
    EXPECT_EQ(copies.Count(), 0) << "the start spends the copy";

    // The pointers fetched so far belong to the game that ends here, so booster and purse are
    // loaded again below before they are used.
    Restart();
    engine::Display::UseNull({1280, 720});
    // Ten of the booster's 30 minutes pass between the two runs, so it has to be still active with
    // time left; 30 or more would let it run out.
    wallClock().Advance(10min);
    engine::SceneManager::LoadScene("Play");
    Step(2);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Play");
    booster = engine::Resources::Load<Zorv::Player::Progress::Boosters::BaseBooster>(
        std::string(content::kBoostersFolder) + "DoubleCoins");
    EXPECT_TRUE(booster->IsActive()) << "picked up after the restart";
    plasma = engine::Resources::Load<Economy::Coins::CoinManager>(content::kPlasmaPath);
    const int before = plasma->Coins();
    // Pays through the player's microbe and not straight into the purse, since the doubling
    // applies to what play earns: 7 coins arrive as 14.
    engine::GameObject::Find("Player")->GetComponent<Zorv::Microbes::Microbe>()->AddCoins(plasma, 7);
    EXPECT_EQ(plasma->Coins(), before + 14) << "what Play pays is doubled";
}

}  // namespace
