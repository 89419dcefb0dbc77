/*
 * Exercises how a CoinManager loads, changes and stores one currency amount through
 * engine::PlayerPrefs. The fixture listens to a manager tagged "Genes" and records each notice
 * together with the amount in the store at that moment, so tests can check values and the order of
 * storing and telling. Loading is left to the tests, because several of them must fill the store
 * or set manager fields before OnEnable reads them. Further managers with the same tag share the
 * stored amount, which stands in for a later load or a second asset. The remaining cases cover
 * earning multipliers and arithmetic at both ends of the int range.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/store/preference_store.h"
#include "foundation/advanced_parameter.h"
#include "progression/coin_manager.h"
#include "tests/support/headless.h"

namespace {

using Economy::Coins::CoinManager;

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

class CurrencyLoad : public testsupport::HeadlessTest {
protected:
    // OnEnable is not called here: a test that wants a stored amount, a start amount or early
    // multipliers has to set them up before it loads the manager.
    void SetUp() override {
        genes.coinTag = "Genes";
        genes.coinName = "genes";
        genes.OnCoinUpdated.AddListener([this](int coins, int difference) {
            notices.emplace_back(coins, difference);
            // Reading the store inside the callback captures what a listener would find there. The
            // default of -1 tells a missing key from a stored zero. This vector grows in step with
            // notices, so equal indexes belong to the same notice unless a test clears one of
            // them.
            storedAtNotice.push_back(engine::PlayerPrefs::GetInt("Genes", -1));
        });
        genes.OnInitialized.AddListener([this] { ++initialized; });
    }
    // Builds a shared multiplier. Keep the returned pointer if it must be removed later, since
    // RemoveEarningmultiplier is given that same object.
    static std::shared_ptr<const ValueMultiplier> Multiplier(float value, bool enabled = true) {
        auto made = std::make_shared<ValueMultiplier>();
        made->multiplier = value;
        made->enableMultiplier = enabled;
        return made;
    }
    using Notices = std::vector<std::pair<int, int>>;

    CoinManager genes;
    Notices notices;
    std::vector<int> storedAtNotice;
    int initialized = 0;
};

TEST_F(CurrencyLoad, AFirstLoadCreatesTheKeyAtZeroAndSaysSo) {
    ASSERT_FALSE(engine::PlayerPrefs::HasKey("Genes"));
    genes.OnEnable();
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("Genes"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Genes", -1), 0);
    EXPECT_EQ(genes.Coins(), 0);
    EXPECT_EQ(notices, (Notices{{0, 0}, {0, 0}})) << "the restore, then the start amount of 0";
    // The message is built from coinName, "genes", and not from the tag "Genes" that names the
    // key.
    EXPECT_TRUE(log().Contains("genes is initialized : 0"));
    EXPECT_TRUE(genes.Initialized());
    EXPECT_EQ(initialized, 1);
}

TEST_F(CurrencyLoad, TheLoadReadsTheStoredAmount) {
    engine::PlayerPrefs::SetInt("Genes", 120);
    genes.OnEnable();
    EXPECT_EQ(genes.Coins(), 120);
    EXPECT_TRUE(log().Contains("genes is initialized : 120"));
}

// Kept as the game has it: the start amount is added at every load, not only the first.
TEST_F(CurrencyLoad, TheStartAmountIsAddedAtEveryLoad) {
    genes.startTransact = 50;
    genes.OnEnable();
    EXPECT_EQ(genes.Coins(), 50);
    // A second manager on the same key plays the next load: it reads the stored 50 and adds its
    // own start amount of 50, giving 100.
    CoinManager again;
    again.coinTag = "Genes";
    again.startTransact = 50;
    again.OnEnable();
    EXPECT_EQ(again.Coins(), 100);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Genes"), 100);
}

TEST_F(CurrencyLoad, MultipliersAddedBeforeTheLoadAreLost) {
    // A multiplier of 1.0 that survived the load would turn Earn(10) into 20, so the plain 10
    // below shows that the list was emptied.
    genes.AddEarningmultiplier(Multiplier(1.0f));
    genes.OnEnable();
    EXPECT_TRUE(genes.multipliers.empty());
    EXPECT_EQ(genes.Earn(10), 10);
}

TEST_F(CurrencyLoad, EarningMultipliersComeAndGo) {
    genes.OnEnable();
    auto booster = Multiplier(0.25f);
    genes.AddEarningmultiplier(booster);
    genes.AddEarningmultiplier(Multiplier(0.15f));
    genes.AddEarningmultiplier(Multiplier(2.0f, false));
    // Each share is truncated by itself: 10 * 0.25 = 2.5 gives 2 and 10 * 0.15 = 1.5 gives 1.
    // Truncating the sum of 4.0 once would give 14 instead.
    EXPECT_EQ(genes.Earn(10), 13) << "10 + 2 + 1; a disabled multiplier adds nothing";
    genes.RemoveEarningmultiplier(booster);
    EXPECT_EQ(genes.Earn(10), 11);
    // Both earnings went into the purse: 13 + 11 = 24.
    EXPECT_EQ(genes.Coins(), 24);
}

TEST_F(CurrencyLoad, ATransactionStoresBeforeItTellsAndReadsTheStoreFirst) {
    genes.OnEnable();
    CoinManager twin;  // another asset of the same currency
    twin.coinTag = "Genes";
    twin.OnEnable();
    // The three calls give 30, 25 and 26. The last one works only if genes reads the twin's 25
    // from the store first; adding to its own remembered 30 would give 31 and undo the twin's
    // payment.
    genes.Transact(30);
    twin.Transact(-5);
    genes.Transact(1);
    EXPECT_EQ(genes.Coins(), 26);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Genes"), 26);
    for (size_t i = 0; i < notices.size(); ++i)
        EXPECT_EQ(storedAtNotice[i], notices[i].first) << "notice " << i << " came before the store";
}

TEST_F(CurrencyLoad, UpdateCoinsChangesTheAmountInMemoryAndStoresIt) {
    genes.OnEnable();
    // Drops the notices of the load, so that the comparison below sees those of the two
    // UpdateCoins calls alone. storedAtNotice is not cleared, so the indexes no longer match in
    // this test.
    notices.clear();
    engine::PlayerPrefs::SetInt("Genes", 500);  // not read: the memory is what is stored
    // Unlike Transact, this adds 7 to the remembered 0 and overwrites the 500 in the store.
    genes.UpdateCoins(7);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Genes"), 7);
    // Without an argument the amount stays at 7, but a notice with a difference of 0 still goes
    // out.
    genes.UpdateCoins();
    EXPECT_EQ(notices, (Notices{{7, 7}, {7, 0}}));
    genes.RestoreCoins();
    EXPECT_EQ(notices.back(), (std::pair<int, int>{7, 0}));
}

struct SaturationCase {
    const char* name;
    int stored;
    int delta;
    int expected;
};

// Inherits the recording fixture and adds the parameter, so each case runs with a fresh manager.
class CurrencySaturation : public CurrencyLoad, public ::testing::WithParamInterface<SaturationCase> {};

TEST_P(CurrencySaturation, AmountsStopAtTheEndsOfTheIntRange) {
    const SaturationCase& c = GetParam();
    engine::PlayerPrefs::SetInt("Genes", c.stored);
    genes.OnEnable();
    genes.Transact(c.delta);
    EXPECT_EQ(genes.Coins(), c.expected);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Genes"), c.expected);
}

TEST_F(CurrencyLoad, UpdateCoinsSaturatesToo) {
    engine::PlayerPrefs::SetInt("Genes", kIntMax);
    genes.OnEnable();
    genes.UpdateCoins(1);
    EXPECT_EQ(genes.Coins(), kIntMax);
    // The notice carries the requested difference of 1 although the amount could not move, so a
    // listener cannot get the old amount by subtracting.
    EXPECT_EQ(notices.back(), (std::pair<int, int>{kIntMax, 1}));
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits. The last case shows that zero is no floor: 10 - 30 is kept as -20.
INSTANTIATE_TEST_SUITE_P(Currency, CurrencySaturation,
                         ::testing::Values(SaturationCase{"MaxPlusOne", kIntMax, 1, kIntMax},
                                           SaturationCase{"NearMaxPlusMore", kIntMax - 5, 100, kIntMax},
                                           SaturationCase{"MinMinusOne", kIntMin, -1, kIntMin},
                                           SaturationCase{"PayingWithinRange", 10, -30, -20}),
                         [](const ::testing::TestParamInfo<SaturationCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(CurrencyLoad, EarningWithAHugeMultiplierSaturatesInsteadOfOverflowing) {
    genes.OnEnable();
    // The share would be about 1e31, far beyond an int, so it has to be limited before it is
    // converted and added.
    genes.AddEarningmultiplier(Multiplier(1e30f));
    EXPECT_EQ(genes.Earn(10), kIntMax);
    EXPECT_EQ(genes.Coins(), kIntMax);
    // From the top, 2147483647 - 2147483648 = -1 fits and is exact. The second payment would pass
    // the lower end and is held at kIntMin.
    genes.Transact(kIntMin);
    EXPECT_EQ(genes.Coins(), -1);
    genes.Transact(kIntMin);
    EXPECT_EQ(genes.Coins(), kIntMin);
}

}  // namespace
