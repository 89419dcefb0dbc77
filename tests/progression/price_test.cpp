/*
 * Checks the amounts that a Price works out from its own fields and its CoinManager. The buying
 * price may take the currency's multiplier and is truncated, while the selling price is a share of
 * it rounded to the nearest whole number. Both are held inside the int range. EnoughMoney compares
 * the buying price with the purse, and a price without a currency still has a value but can't be
 * paid.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/store/preference_store.h"
#include "progression/coin_manager.h"
#include "progression/price.h"
#include "tests/support/headless.h"

namespace {

using Economy::Coins::CoinManager;
using Economy::Coins::Price;

class Prices : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        plasma.coinTag = "Plasma";
        plasma.OnEnable();
    }
    // The price keeps a plain pointer to the fixture's plasma, so later changes to its multiplier
    // or purse show up in prices made earlier.
    Price Of(int amount, bool multiplied = false, float sellPercent = 0.0f) {
        Price price;
        price.price = amount;
        price.usePriceMultiplier = multiplied;
        price.coinManager = &plasma;
        price.sellPercent = sellPercent;
        return price;
    }
    CoinManager plasma;
};

TEST_F(Prices, APriceThatAsksForItTakesTheCurrencysMultiplierTruncated) {
    plasma.priceMultiplier = 1.5f;
    // 15 * 1.5 = 22.5 is cut to 22; without the flag the multiplier is ignored.
    EXPECT_EQ(Of(15, true).PriceValue(), 22);
    EXPECT_EQ(Of(15, false).PriceValue(), 15);
}

TEST_F(Prices, AHugeMultiplierHoldsThePriceInsideTheIntRange) {
    plasma.priceMultiplier = 1e20f;
    // The product of about 1.5e21 can't be converted to an int, so it is limited first. The
    // negative multiplier checks the lower end in the same way.
    EXPECT_EQ(Of(15, true).PriceValue(), std::numeric_limits<int>::max());
    plasma.priceMultiplier = -1e20f;
    EXPECT_EQ(Of(15, true).PriceValue(), std::numeric_limits<int>::min());
}

struct SellCase {
    int price;
    float percent;
    int expected;
};

class SellPrices : public Prices, public ::testing::WithParamInterface<SellCase> {};

TEST_P(SellPrices, TheSaleShareRoundsHalvesToTheEvenNeighbour) {
    const SellCase& c = GetParam();
    EXPECT_EQ(Of(c.price, false, c.percent).SellPrice(), c.expected) << c.percent << " of " << c.price;
}

// Halves go to the even side: 2.5 gives 2, 3.5 gives 4 and 1.5 gives 2, where rounding up would
// give 3 for the first. 10 * 0.26 = 2.6 rounds normally to 3, and doubling the int maximum is held
// at that maximum.
INSTANTIATE_TEST_SUITE_P(Prices, SellPrices,
                         ::testing::Values(SellCase{5, 0.5f, 2}, SellCase{7, 0.5f, 4}, SellCase{3, 0.5f, 2},
                                           SellCase{10, 0.26f, 3}, SellCase{10, 0.0f, 0},
                                           SellCase{std::numeric_limits<int>::max(), 2.0f,
                                                    std::numeric_limits<int>::max()}));

TEST_F(Prices, EnoughMoneyMeansThePurseHoldsThePrice) {
    plasma.Transact(22);
    // An exact match is enough, so the purse may be emptied completely.
    EXPECT_TRUE(Of(22).EnoughMoney());
    EXPECT_FALSE(Of(23).EnoughMoney());
    plasma.priceMultiplier = 1.5f;
    EXPECT_TRUE(Of(15, true).EnoughMoney()) << "the multiplied price of 22";
    // 16 * 1.5 = 24 is more than the 22 in the purse, although the plain amount of 16 would fit.
    EXPECT_FALSE(Of(16, true).EnoughMoney()) << "24";
}

TEST_F(Prices, APriceWithoutACurrencyIsWorthItsAmountAndNeverEnough) {
    Price price = Of(10, true);
    price.coinManager = nullptr;
    // The price still asks for a multiplier, but with no currency to supply one the plain amount
    // is used.
    EXPECT_EQ(price.PriceValue(), 10);
    EXPECT_FALSE(price.EnoughMoney());
    price.price = 0;
    EXPECT_FALSE(price.EnoughMoney()) << "not even a free one: there is no purse to hold it";
}

TEST_F(Prices, SettingThePriceValueWritesTheAmountItself) {
    plasma.priceMultiplier = 2.0f;
    Price price = Of(10, true);
    // The setter writes the amount before multiplication, so reading the value back gives 7 * 2 =
    // 14 and not the 7 just set.
    price.SetPriceValue(7);
    EXPECT_EQ(price.price, 7);
    EXPECT_EQ(price.PriceValue(), 14);
}

}  // namespace
