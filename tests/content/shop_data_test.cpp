/*
 * Tests the shop's catalogue as data and as loaded products. Products, items, play settings and
 * default skins are read separately, then checked against each other: products and items have to
 * match, and a new player has to own what a default skin wears. One test uses a faulty catalogue,
 * one counts worn items on skins made up for it, and the last loads a finished product.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/customisation_data.h"
#include "content/play_data.h"
#include "content/progression_assets.h"
#include "content/scenes.h"
#include "content/shop_data.h"
#include "content/shop_screen.h"
#include "engine/core/resources.h"
#include "progression/coin_manager.h"
#include "progression/product.h"
#include "tests/support/headless.h"

namespace {

// Searches for a fragment, so a test depends on the telling part of a message and not on its full
// wording or position.
bool Mentions(const std::vector<std::string>& problems, const std::string& fragment) {
    for (const std::string& problem : problems)
        if (problem.find(fragment) != std::string::npos) return true;
    return false;
}

class ShopData : public testsupport::HeadlessTest {};

TEST_F(ShopData, EveryItemIsSoldAndANewPlayerOwnsWhatTheFirstSkinWears) {
    std::vector<std::string> errors;
    // The four loaders append to one list, so a single check covers them all.
    const auto products = content::LoadProducts(errors);
    const auto items = content::LoadItems(errors);
    const auto play = content::LoadPlay(errors);
    const auto customisation = content::LoadCustomisation(errors);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    const auto problems = content::CheckReferences(products, items, content::WornCounts(customisation, play));
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    // Together with the clean reference check, equal sizes mean one product for each item, with
    // none left over on either side.
    EXPECT_EQ(products.size(), items.size());
    for (const content::ProductSpec& product : products) {
        EXPECT_FALSE(product.prices.empty()) << product.item;
        // A growth below 1 would make an item cheaper with each copy owned.
        EXPECT_GE(product.growth, 1.0f) << product.item;
        EXPECT_GT(product.maxCount, 0) << product.item << ": the shop shows MAX at a bound";
    }
}

TEST_F(ShopData, ProblemsOfTheCatalogueAreNamed) {
    std::vector<std::string> errors;
    const auto items = content::LoadItems(errors);
    // Jaws is valid by itself, while Wing breaks one rule per field: an unknown currency, a
    // negative amount, a sell share of 2, a growth of 0.5, and a start count of 2 above a maximum
    // of 1. The shared tag is left for the reference check.
    std::vector<content::ProductSpec> products = content::ReadProducts(R"({"products": [
        {"item": "Jaws", "tag": "P/Jaws", "type": "Item", "name": "Items/Jaws", "info": "Items/Jaws/Info",
         "prices": [{"currency": "plasma", "amount": 10, "sellShare": 0.5}], "color": [1, 1, 1, 1],
         "growth": 1.5, "maxCount": 4, "startCount": 1},
        {"item": "Wing", "tag": "P/Jaws", "type": "Item", "name": "Items/Wing", "info": "Items/Wing/Info",
         "prices": [{"currency": "gold", "amount": -3, "sellShare": 2}], "color": [1, 1, 1, 1],
         "growth": 0.5, "maxCount": 1, "startCount": 2}
    ]})",
                                                                       errors);
    EXPECT_TRUE(Mentions(errors, "currency is plasma or genes, not 'gold'"))
        << ::testing::PrintToString(errors);
    EXPECT_TRUE(Mentions(errors, "products[1].prices[0]: 'amount'"));
    EXPECT_TRUE(Mentions(errors, "sellShare lies in 0..1"));
    EXPECT_TRUE(Mentions(errors, "growth lies in 1..10"));
    EXPECT_TRUE(Mentions(errors, "startCount is above maxCount"));
    // Wing is still in the list despite its reading errors, which lets this check report it as
    // well. Demanding two worn Jaws against a start count of 1 brings out the ownership rule, and
    // Spike is a real item that neither product sells.
    const auto problems = content::CheckReferences(products, items, {{"Jaws", 2}});
    EXPECT_TRUE(Mentions(problems, "product Wing: no such item")) << ::testing::PrintToString(problems);
    EXPECT_TRUE(Mentions(problems, "tag 'P/Jaws' is taken"));
    EXPECT_TRUE(Mentions(problems, "no product sells item Spike"));
    EXPECT_TRUE(Mentions(problems, "product Jaws: a new player owns 1 but a default skin wears 2"));
}

TEST_F(ShopData, TheWornCountOfAnItemIsTheMostPlacesOneDefaultSlotGivesIt) {
    std::vector<std::string> errors;
    const auto play = content::LoadPlay(errors);
    content::CustomisationSpec customisation = content::LoadCustomisation(errors);
    // Later lines build on the loaded spec, so a reading error ends the test here.
    ASSERT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    auto slot = [](const char* attachments) {
        return engine::Json::parse(std::string(R"({"itemAttachments": )") + attachments + "}");
    };
    // Item 2 is Spike and item 1 is Jaws. The first slot wears two spikes and one jaws, the second
    // three spikes; ids -1 and 99 add nothing to the result. A player wears one slot at a time, so
    // the largest count per item matters and not the sum.
    customisation.skins.player = {slot(R"([{"itemID": 2, "boneID": 0}, {"itemID": 1, "boneID": 1},
                                           {"itemID": 2, "boneID": 4}])"),
                                  slot(R"([{"itemID": 2, "boneID": 0}, {"itemID": 2, "boneID": 1},
                                           {"itemID": 2, "boneID": 2}, {"itemID": -1, "boneID": 3},
                                           {"itemID": 99, "boneID": 5}])"),
                                  slot(R"([{"itemID": 1, "boneID": 40}])")};
    // Compares vectors, so the order of the entries counts too: Spike comes before Jaws.
    EXPECT_EQ(content::WornCounts(customisation, play),
              (std::vector<std::pair<std::string, int>>{{"Spike", 3}, {"Jaws", 1}}))
        << "3 spikes in the second slot, not 2 + 3; nothing of a slot that does not read";
}

TEST_F(ShopData, EachItemIsAProductPricedInItsCurrencies) {
    // Products are loaded as resources, so the content has to be registered first.
    content::RegisterAll();
    auto* jaws = engine::Resources::Load<Economy::Products::ItemProduct>(content::ProductPath("Jaws"));
    ASSERT_NE(jaws, nullptr);
    EXPECT_EQ(jaws->Count(), 1) << "a new player's start count";
    EXPECT_TRUE(jaws->HasMaxBound());
    ASSERT_EQ(jaws->prices.prices.size(), 2u);
    // Compares pointers: a price has to charge the very coin manager the rest of the game loads,
    // as a copy would hold a balance of its own.
    EXPECT_EQ(jaws->prices.prices[0].coinManager.Get(),
              engine::Resources::Load<Economy::Coins::CoinManager>(content::kPlasmaPath));
    EXPECT_EQ(jaws->prices.prices[1].coinManager.Get(),
              engine::Resources::Load<Economy::Coins::CoinManager>(content::kGenesPath));
    EXPECT_TRUE(jaws->DescriptionContent().valid()) << "the page shows the item large";
    EXPECT_TRUE(log().Contains("Items/Jaws initialized"));
}

}  // namespace
