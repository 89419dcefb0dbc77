/*
 * Checks how LevelManager keeps totals of currency earned and spent by listening to the plasma and
 * genes managers. Each change notice adds its difference to one of two counters, by its sign, and
 * the totals are stored under their own keys. Listening begins with OnEnable and must end with
 * OnDisable or destruction, since the currencies can outlive the manager.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/store/preference_store.h"
#include "progression/coin_manager.h"
#include "progression/level_manager.h"
#include "tests/support/headless.h"

namespace {

using Economy::Coins::CoinManager;
using Zorv::Player::Progress::LevelManager;

// A manager that counts the plasma and genes it was given at load.
class LevelCurrencies : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        plasma.coinTag = "Plasma";
        genes.coinTag = "Genes";
        // Held by pointer so that a test can free the manager while the currencies live on.
        levels = std::make_unique<LevelManager>();
        // Both currencies must be set before OnEnable, which is where the manager starts to listen
        // to them.
        levels->plasma = &plasma;
        levels->gen = &genes;
        levels->OnEnable();
    }
    CoinManager plasma, genes;
    std::unique_ptr<LevelManager> levels;
};

TEST_F(LevelCurrencies, SpendingCountsNegativeAndEarningPositive) {
    plasma.Transact(-30);
    // The purse ends at 20, but the two directions are summed apart and do not cancel out.
    plasma.Transact(50);
    EXPECT_EQ(levels->SpentPlasma(), -30);
    EXPECT_EQ(levels->EarnedPlasma(), 50);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerSpentPlasma"), -30);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerEarnedPlasma"), 50);
    genes.Earn(7);
    genes.Transact(-2);
    EXPECT_EQ(levels->EarnedGenes(), 7);
    EXPECT_EQ(levels->SpentGenes(), -2);
    EXPECT_EQ(levels->EarnedPlasma(), 50) << "each currency has its own counters";
}

TEST_F(LevelCurrencies, ANoticeWithoutChangeCountsAsNothingSpent) {
    plasma.Transact(0);
    EXPECT_EQ(levels->SpentPlasma(), 0);
    EXPECT_EQ(levels->EarnedPlasma(), 0);
}

TEST_F(LevelCurrencies, AnUnloadedManagerNoLongerListens) {
    levels->OnDisable();
    plasma.Transact(20);
    EXPECT_EQ(levels->EarnedPlasma(), 0);
    // Loaded again so that the next line frees a manager that is listening, without an OnDisable
    // call by the test.
    levels->OnEnable();
    levels.reset();
    EXPECT_EQ(plasma.OnCoinUpdated.GetListenerCount(), 0u) << "a freed manager leaves no listener behind";
    EXPECT_NO_FATAL_FAILURE(plasma.Transact(5));
}

TEST_F(LevelCurrencies, LoadingAgainListensOnlyOnce) {
    // SetUp has already loaded the manager. A second listener would count the 10 plasma twice and
    // give 20.
    levels->OnEnable();
    plasma.Transact(10);
    EXPECT_EQ(levels->EarnedPlasma(), 10);
}

}  // namespace
