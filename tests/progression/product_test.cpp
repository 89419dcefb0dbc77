/*
 * Pins down the buying, granting, selling and wearing of a product that has a price in two
 * currencies. Prices are worked out from the number of copies owned, so each purchase moves the
 * next price and the sale value. Buy answers in two ways: an empty result means nothing was tried
 * and no listener was told, while a PurchaseResult is also reported through OnPurchaseProcessed.
 * The fixture's listeners write results, counts and successes down, so the tests can check which
 * notices were raised as well as the balances.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/preference_store.h"
#include "progression/coin_manager.h"
#include "progression/level_manager.h"
#include "progression/product.h"
#include "tests/support/headless.h"

namespace {

using Economy::Coins::CoinManager;
using Economy::Coins::CoinType;
using Economy::Coins::Price;
using Economy::Products::ConsumingType;
using Economy::Products::Product;
using Economy::Products::PurchaseResult;

// Jaws at 100 plasma (or 5 genes), growing by half with every copy owned, half paid back.
class Products : public testsupport::HeadlessTest {
protected:
    // Price 0 is in plasma and price 1 in genes; the tests use these positions as the index for
    // Buy and Sell. The prices hold pointers to the fixture's two currencies.
    void SetUp() override {
        plasma.coinTag = "Plasma";
        genes.coinTag = "Genes";
        genes.coinType = CoinType::Premium;
        jaws.name = "Items/Jaws";
        jaws.tag = "Products/Jaws";
        jaws.type = "Item";
        jaws.priceMultiplier = 1.5f;
        jaws.prices.prices = {PriceIn(plasma, 100), PriceIn(genes, 5)};
        jaws.OnPurchaseProcessed.AddListener([this](PurchaseResult r) { results.push_back(r); });
        jaws.OnSuccessfullyPurchased.AddListener([this] { ++successes; });
        jaws.OnCountChanged.AddListener([this](int c) { counts.push_back(c); });
    }
    static Price PriceIn(CoinManager& currency, int amount) {
        Price price;
        price.price = amount;
        price.coinManager = &currency;
        price.sellPercent = 0.5f;
        return price;
    }
    void Own(int copies) { jaws.SetCount(copies); }

    CoinManager plasma, genes;
    Product jaws;
    std::vector<PurchaseResult> results;
    std::vector<int> counts;
    int successes = 0;
};

// One row sets the state and both expected amounts. The base replaces only the plasma price.
// Buying uses the multiplier to the power of the copies owned, selling one power less, since it
// concerns the copy bought last.
struct PriceCase {
    int owned;
    float multiplier;
    int base;
    int buy;   // the first current price
    int sell;  // GetSellPrice(0) at sell share 0.5
};

TEST_F(Products, PricesGrowWithEveryCopyOwnedAndSalesPayHalfOfTheLastCopy) {
    // Fractions are dropped: with three owned, 100 * 1.5^3 = 337.5 gives 337, and the sale 100 *
    // 1.5^2 * 0.5 = 112.5 gives 112. Five copies at x2 from a base of 7 give 7 * 32 = 224 to buy
    // and 7 * 16 / 2 = 56 to sell.
    const std::vector<PriceCase> cases = {
        {0, 1.5f, 100, 100, 50},  // nothing owned: the sale pays half the base
        {1, 1.5f, 100, 150, 50},
        {2, 1.5f, 100, 225, 75},
        {3, 1.5f, 100, 337, 112},
        {2, 1.0f, 100, 100, 50},
        {5, 2.0f, 7, 224, 56},
        {40, 10.0f, 100, 2147483647, 2147483647},  // held at the top of the int range
        {2, 1.5f, 0, 0, 0},
    };
    for (const auto& c : cases) {
        jaws.priceMultiplier = c.multiplier;
        jaws.prices.prices[0].price = c.base;
        Own(c.owned);
        const std::vector<Price> prices = jaws.Prices();
        ASSERT_EQ(prices.size(), 2u);
        EXPECT_EQ(prices[0].PriceValue(), c.buy) << c.owned << " owned, x" << c.multiplier;
        EXPECT_EQ(jaws.GetSellPrice(0), c.sell) << c.owned << " owned, x" << c.multiplier;
        EXPECT_EQ(prices[0].coinManager.Get(), &plasma) << "the same currency";
        EXPECT_FLOAT_EQ(prices[0].sellPercent, 0.5f);
        EXPECT_FALSE(prices[0].usePriceMultiplier);
    }
}

// The price is read before the new copy counts, so the first copy costs the bare base of 100. The
// purse is measured around each purchase to see what was really taken.
TEST_F(Products, BuyingThreeInARowCosts100Then150Then225) {
    plasma.Transact(1000);
    for (int expected : {100, 150, 225}) {
        const int before = plasma.Coins();
        EXPECT_EQ(jaws.Buy(0), PurchaseResult::Done);
        EXPECT_EQ(before - plasma.Coins(), expected);
    }
    EXPECT_EQ(jaws.Count(), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Products/Jaws"), 3) << "stored under the tag";
    EXPECT_EQ(successes, 3);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
}

TEST_F(Products, OwningTwoTheNextCosts225AndASalePays75) {
    Own(2);
    plasma.Transact(225);
    ASSERT_TRUE(jaws.CanBeBought());
    jaws.Buy(0);
    EXPECT_EQ(plasma.Coins(), 0);
    EXPECT_EQ(jaws.GetSellPrice(0), 112) << "the third copy cost 225";
    // Back to two copies, where the last one cost 150, so the sale pays 75 into the emptied purse.
    jaws.SetCount(2);
    EXPECT_TRUE(jaws.Sell(0));
    EXPECT_EQ(plasma.Coins(), 75);
    EXPECT_EQ(jaws.Count(), 1);
}

// While no currency covers its price, Buy returns empty and tells no one. As soon as 5 genes could
// pay, the same Buy(0) counts as an attempt: it fails on the 99 plasma and is reported as
// NotEnoughMoney.
TEST_F(Products, APurseThatCannotPayIsRefusedAndReportedOnlyWhenAnotherCould) {
    plasma.Transact(99);
    EXPECT_FALSE(jaws.IsEnoughMoney());
    EXPECT_EQ(jaws.Buy(0), std::nullopt) << "no currency holds a price: nothing is tried";
    EXPECT_TRUE(results.empty());
    genes.Transact(5);
    EXPECT_TRUE(jaws.IsEnoughMoney());
    EXPECT_FALSE(jaws.IsEnoughMoneyFor(0));
    EXPECT_TRUE(jaws.IsEnoughMoneyFor(1));
    EXPECT_EQ(jaws.Buy(0), PurchaseResult::NotEnoughMoney);
    EXPECT_EQ(results, std::vector<PurchaseResult>{PurchaseResult::NotEnoughMoney});
    EXPECT_EQ(plasma.Coins(), 99);
    EXPECT_EQ(jaws.Count(), 0);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(jaws.Buy(1), PurchaseResult::Done) << "paid in genes";
    EXPECT_EQ(genes.Coins(), 0);
}

// The check compares the balance with the price even when the price is 0: -10 is below 0, so the
// purse is refused.
TEST_F(Products, ANegativePurseHoldsNoPrice) {
    jaws.prices.prices[0].price = 0;
    plasma.Transact(-10);
    EXPECT_FALSE(jaws.IsEnoughMoneyFor(0)) << "a purse in debt pays not even nothing";
}

// The limit of one copy comes from the consuming type, not from MaxCount, which stays at the
// largest int while no bound is set. The second purchase is therefore tried and reported as
// TooMuch, before any money is taken.
TEST_F(Products, AnOwnedNonConsumableIsTooMuchEvenWithoutABound) {
    jaws.consumingType = ConsumingType::NonConsumable;
    plasma.Transact(1000);
    EXPECT_EQ(jaws.Buy(0), PurchaseResult::Done);
    EXPECT_EQ(jaws.MaxCount(), std::numeric_limits<int>::max());
    EXPECT_EQ(jaws.Buy(0), PurchaseResult::TooMuch);
    EXPECT_EQ(jaws.Count(), 1);
    EXPECT_EQ(plasma.Coins(), 900) << "nothing paid for the refused copy";
    EXPECT_EQ(successes, 1);
}

// The bound is 2. One copy comes from Buy(kFree), and the quantity of 3 is granted copy by copy:
// the first fits, the other two are TooMuch. That makes four reports for two copies.
TEST_F(Products, AFreeGrantNeedsNoMoneyAndIsNoSale) {
    jaws.hasMaxBound = true;
    jaws.maxCount = 2;
    EXPECT_EQ(jaws.Buy(Product::kFree), PurchaseResult::Done);
    jaws.BuyQuantityWithoutPrice(3);
    EXPECT_EQ(jaws.Count(), 2);
    EXPECT_EQ(results, (std::vector<PurchaseResult>{PurchaseResult::Done, PurchaseResult::Done,
                                                    PurchaseResult::TooMuch, PurchaseResult::TooMuch}))
        << "at the bound a grant is too much";
    EXPECT_EQ(successes, 0) << "a grant raises no success";
    EXPECT_TRUE(analytics().events.empty()) << "and sends no analytics";
    EXPECT_EQ(plasma.Coins(), 0);
}

// A bound that is reached makes CanBeBought false, and a purchase at a real price then ends before
// any attempt. The only report is that of the first purchase, whereas a free grant at the bound is
// reported.
TEST_F(Products, AtTheBoundARealPriceTriesNothing) {
    jaws.hasMaxBound = true;
    jaws.maxCount = 1;
    plasma.Transact(1000);
    jaws.Buy(0);
    EXPECT_FALSE(jaws.CanBeBought());
    EXPECT_EQ(jaws.Buy(0), std::nullopt);
    EXPECT_EQ(results.size(), 1u);
}

// Only the indexes 0 and 1 have prices. One copy is owned and the purse is full, so each refusal
// can come only from the index.
TEST_F(Products, AnIndexWithoutAPriceBuysAndSellsNothingAndIsLogged) {
    plasma.Transact(1000);
    Own(1);
    for (int id : {2, -2, 99}) {
        EXPECT_EQ(jaws.Buy(id), std::nullopt) << id;
        EXPECT_FALSE(jaws.Sell(id)) << id;
        EXPECT_EQ(jaws.GetSellPrice(id), 0) << id;
        EXPECT_FALSE(jaws.IsEnoughMoneyFor(id)) << id;
    }
    EXPECT_EQ(jaws.Count(), 1);
    EXPECT_EQ(plasma.Coins(), 1000);
    EXPECT_TRUE(log().Contains("Items/Jaws has no price 2: nothing bought"));
    EXPECT_TRUE(log().Contains("Items/Jaws has no price -2: nothing sold"));
}

// Thirty free copies at x3 put the price at 100 * 3^30, far above the int range. It is held at the
// largest int; a price that wrapped to a negative number would add money when paid.
TEST_F(Products, FreeGrantsPastTheIntRangeNeverMakeAPriceThatPays) {
    jaws.priceMultiplier = 3.0f;
    jaws.BuyQuantityWithoutPrice(30);
    plasma.Transact(std::numeric_limits<int>::max());
    EXPECT_EQ(jaws.Prices()[0].PriceValue(), std::numeric_limits<int>::max());
    EXPECT_EQ(jaws.Buy(0), PurchaseResult::Done);
    EXPECT_EQ(plasma.Coins(), 0) << "the price is taken, never paid out";
}

// A sale with nothing owned fails and pays nothing, yet OnProductChanged is still raised once, so
// listeners must not take the notice as proof of a sale.
TEST_F(Products, SellingAWornOrMissingCopy) {
    std::vector<Product*> changed;
    jaws.OnProductChanged.AddListener([&changed](Product* p) { changed.push_back(p); });
    EXPECT_FALSE(jaws.Sell(0)) << "nothing owned";
    EXPECT_EQ(changed, std::vector<Product*>{&jaws}) << "only the change notice";
    EXPECT_EQ(plasma.Coins(), 0);
    Own(2);
    jaws.SetUsedCount(2);
    // Worn copies count as sellable for CanBeSold but not for CanBeSoldFromRest, which looks at
    // owned minus worn: 2 - 2 = 0.
    EXPECT_TRUE(jaws.CanBeSold());
    EXPECT_FALSE(jaws.CanBeSoldFromRest()) << "both copies are worn";
    EXPECT_EQ(jaws.RestCount(), 0);
}

TEST_F(Products, AWornCountAboveTheOwnedOneRaisesItAndABoundStopsIt) {
    Own(1);
    jaws.SetUsedCount(3);
    EXPECT_EQ(jaws.Count(), 3) << "the player owns at least what is worn";
    EXPECT_EQ(jaws.UsedCount(), 3);
    jaws.hasMaxBound = true;
    jaws.maxCount = 4;
    // The bound caps the worn count at 4 first, and the owned count is then raised from 3 to the
    // same 4.
    jaws.SetUsedCount(9);
    EXPECT_EQ(jaws.UsedCount(), 4);
    EXPECT_EQ(jaws.Count(), 4);
    std::vector<Product*> changed;
    jaws.OnProductChanged.AddListener([&changed](Product* p) { changed.push_back(p); });
    jaws.SetUsedCount(1);
    EXPECT_EQ(jaws.Count(), 4) << "wearing fewer sells nothing";
    EXPECT_EQ(changed.size(), 1u);
    EXPECT_EQ(jaws.RestCount(), 3);
}

TEST_F(Products, PurchasesAndSalesSendTheStandardItemEvents) {
    auto levels = std::make_unique<Zorv::Player::Progress::LevelManager>();
    levels->OnEnable();
    levels->SetLevelID(4);
    // Drops whatever was recorded during the setup, so that the two events counted below belong to
    // the purchase and the sale.
    analytics().events.clear();
    genes.Transact(10);
    plasma.Transact(100);
    jaws.Buy(1);
    jaws.Sell(0);
    ASSERT_EQ(analytics().events.size(), 2u);
    const auto& bought = analytics().events[0];
    EXPECT_EQ(bought.kind, engine::AnalyticsEvent::Kind::ItemAcquired);
    ASSERT_TRUE(bought.item);
    EXPECT_EQ(bought.item->currency, engine::AnalyticsItem::Currency::Premium) << "paid in genes";
    EXPECT_EQ(bought.item->context, "store");
    EXPECT_FLOAT_EQ(bought.item->amount, 1.0f);
    EXPECT_EQ(bought.item->itemId, "Items/Jaws");
    EXPECT_EQ(bought.item->itemType, "Item");
    EXPECT_EQ(bought.item->level, "4");
    const auto& sold = analytics().events[1];
    EXPECT_EQ(sold.kind, engine::AnalyticsEvent::Kind::ItemSpent);
    EXPECT_EQ(sold.item->currency, engine::AnalyticsItem::Currency::Soft) << "paid back in plasma";
    levels->OnDisable();
}

// A product without a stored count starts from minCount, so three grants make 2 + 3 = 5. After the
// restart a new object with the same tag finds 5 in the store; the minimum is not added again.
TEST_F(Products, TheCountOutlivesARestartAndANewPlayerStartsWithTheMinimum) {
    jaws.minCount = 2;
    jaws.OnEnable();
    EXPECT_EQ(jaws.Count(), 2);
    EXPECT_TRUE(log().Contains("Items/Jaws initialized"));
    jaws.BuyQuantityWithoutPrice(3);
    jaws.SetUsedCount(4);
    Restart();
    Product again;
    again.tag = "Products/Jaws";
    again.minCount = 2;
    again.OnEnable();
    EXPECT_EQ(again.Count(), 5);
    EXPECT_EQ(again.UsedCount(), 0) << "the used count is the skin storage's to set again";
    jaws.OnDisable();
    EXPECT_EQ(jaws.UsedCount(), 0);
}

}  // namespace
