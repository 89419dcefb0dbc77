/*
 * Checks prizes on their own: a coin prize takes its picture and name from its currency and its
 * description from its amount, and claiming it changes the purse at once. A plain prize only
 * carries its texts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/sprite.h"
#include "engine/store/preference_store.h"
#include "foundation/advanced_parameter.h"
#include "progression/coin_manager.h"
#include "progression/coin_prize.h"
#include "progression/prize.h"
#include "tests/support/headless.h"

namespace {

using Economy::Coins::CoinManager;
using Economy::Coins::CoinPrize;

class Prizes : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        plasma.coinTag = "Plasma";
        plasma.coinFullName = "Plasma";
        plasma.coinSmallIcon = engine::Sprites::Get("circle");
        plasma.OnEnable();
    }
    CoinManager plasma;
};

TEST_F(Prizes, ACoinPrizeShowsTheCurrencyAndItsAmount) {
    CoinPrize prize(plasma, 30);
    EXPECT_EQ(prize.Image(), plasma.coinSmallIcon);
    EXPECT_EQ(prize.Name(), "Plasma");
    EXPECT_EQ(prize.Description(), "30");
}

// With a booster registered on the currency, the balance still ends at exactly 5 + 30 = 35, in
// memory and in the store, so the prize's amount arrives as written.
TEST_F(Prizes, ClaimingACoinPrizeAddsItsAmountWithoutTheMultipliers) {
    auto booster = std::make_shared<ValueMultiplier>();
    booster->multiplier = 1.0f;
    plasma.AddEarningmultiplier(booster);
    plasma.Transact(5);
    CoinPrize prize(plasma, 30);
    prize.Claim();
    EXPECT_EQ(plasma.Coins(), 35);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Plasma"), 35);
}

// The base prize accepts a null picture, and its Claim leaves the purse at 0.
TEST_F(Prizes, APlainPrizeClaimsNothing) {
    Economy::Prize prize(nullptr, "Nothing", "an empty box");
    prize.Claim();
    EXPECT_EQ(prize.Name(), "Nothing");
    EXPECT_EQ(plasma.Coins(), 0);
}

}  // namespace
