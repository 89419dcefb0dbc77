#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/store/preference_store.h"
#include "foundation/advanced_parameter.h"
#include "progression/coin_manager.h"
#include "tests/support/headless.h"

namespace {

using Economy::Coins::CoinManager;

class Currency : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        plasma.coinTag = "Plasma";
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
    plasma.multipliers = {Multiplier(0.25f), Multiplier(0.15f), Multiplier(3.0f, false)};
    EXPECT_EQ(plasma.Earn(10), 13);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Plasma"), 13);
}

}  // namespace
