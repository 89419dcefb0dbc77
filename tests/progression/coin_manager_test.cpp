/*
 * Checks the arithmetic of a currency and of the prices paid in it. The balance lives in the
 * preference store under the currency's tag, so the tests set a starting amount there and read
 * results back from both the store and the manager. Plain transactions change the balance by the
 * exact amount, while earnings first gain a share from each enabled multiplier. Sums and shares
 * are held within the int range instead of wrapping.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/store/preference_store.h"
#include "foundation/advanced_parameter.h"
#include "progression/coin_manager.h"
#include "progression/price.h"
#include "tests/support/headless.h"

namespace {

using Economy::Coins::CoinManager;

class Currency : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        plasma.coinTag = "Plasma";
        // Each notice pairs the new balance with the signed change, in that order.
        plasma.OnCoinUpdated.AddListener(
            [this](int coins, int difference) { notices.emplace_back(coins, difference); });
    }
    static std::shared_ptr<ValueMultiplier> Multiplier(float value, bool enabled = true) {
        auto made = std::make_shared<ValueMultiplier>();
        made->multiplier = value;
        made->enableMultiplier = enabled;
        return made;
    }
    CoinManager plasma;
    std::vector<std::pair<int, int>> notices;
};

TEST_F(Currency, ATransactionAddsToTheStoredAmountAndTellsSo) {
    engine::PlayerPrefs::SetInt("Plasma", 40);
    plasma.Transact(-15);
    EXPECT_EQ(plasma.Coins(), 25);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Plasma"), 25);
    EXPECT_EQ(notices, (std::vector<std::pair<int, int>>{{25, -15}}));
}

TEST_F(Currency, EarningAddsEachEnabledMultipliersTruncatedShare) {
    // Shares are taken from the base and truncated one by one: 2.5 gives 2, 1.5 gives 1, and the
    // disabled one gives nothing, so 10 + 2 + 1 = 13. Adding the shares before truncating would
    // give 14.
    plasma.multipliers = {Multiplier(0.25f), Multiplier(0.15f), Multiplier(3.0f, false)};
    EXPECT_EQ(plasma.Earn(10), 13);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Plasma"), 13);
}

TEST_F(Currency, AmountsHoldAtTheEndsOfTheIntRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    engine::PlayerPrefs::SetInt("Plasma", kMax);
    plasma.Transact(5);
    EXPECT_EQ(plasma.Coins(), kMax);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Plasma"), kMax);
    engine::PlayerPrefs::SetInt("Plasma", kMin);
    plasma.Transact(-5);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Plasma"), kMin);
    plasma.Transact(kMax);
    EXPECT_EQ(plasma.Coins(), -1) << "away from the ends the sum is exact";
}

TEST_F(Currency, ASharePastTheIntRangeHoldsAtItsEnd) {
    plasma.multipliers = {Multiplier(1e30f)};
    EXPECT_EQ(plasma.Earn(100), std::numeric_limits<int>::max());
    plasma.multipliers = {Multiplier(-1e30f)};
    // The first call filled the purse to the maximum; it is emptied so that the second starts from
    // 0.
    engine::PlayerPrefs::SetInt("Plasma", 0);
    EXPECT_EQ(plasma.Earn(100), std::numeric_limits<int>::min() + 100)
        << "the base plus a share held at the bottom";
}

TEST_F(Currency, APriceAsksForTheCurrencysMultiplierOnlyWhenItSaysSo) {
    plasma.priceMultiplier = 1.5f;
    Economy::Coins::Price price;
    price.price = 15;
    price.coinManager = &plasma;
    EXPECT_EQ(price.PriceValue(), 15);
    price.usePriceMultiplier = true;
    EXPECT_EQ(price.PriceValue(), 22) << "22.5 is truncated";
    // The value set is the base, before the multiplier: 4 * 1.5 = 6. The flag stays on when the
    // currency is taken away, yet the price falls back to that base.
    price.SetPriceValue(4);
    EXPECT_EQ(price.PriceValue(), 6);
    price.coinManager = nullptr;
    EXPECT_EQ(price.PriceValue(), 4) << "without a currency there is no multiplier to apply";
}

}  // namespace
