/*
 * Checks how a challenge gathers progress towards its target, keeps it in the preference store and
 * pays out its coins, XP and prizes. One fixture wires the challenge to a real currency, a real
 * level manager and a reward that logs its tag, so a payment shows up in the purse, the XP and the
 * log together. Progress and the paid mark live under keys built from the challenge's key, which
 * lets a second object, or a reset, see the same state. The later tests cover how pay grows with
 * the level and how a list row claims it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/store/preference_store.h"
#include "progression/challenge.h"
#include "progression/challenge_item.h"
#include "progression/coin_manager.h"
#include "progression/level_manager.h"
#include "tests/progression/reward_double.h"
#include "tests/support/headless.h"

namespace {

using Economy::Coins::CoinManager;
using Economy::Coins::Price;
using Zorv::Player::Progress::LevelManager;
using Zorv::Player::Progress::Challenges::Challenge;
using Zorv::Player::Progress::Challenges::ChallengeItem;

// A challenge of target 10 paying XP, plasma and a prize, at level index 5, where what it
// pays raises no level: 100 XP and 150 plasma.
class Challenges : public testsupport::HeadlessTest {
protected:
    Challenges() {
        plasma.coinTag = "Plasma";
        plasma.OnEnable();
        levels.OnEnable();
        levels.SetLevelID(5);
        challenge.key = "Eat";
        challenge.target = 10.0f;
        challenge.levelManager = &levels;
        challenge.xp = 50;
        // XP grows by a flat amount per level index: 50 + 10 * 5 = 100.
        challenge.levelBonus = 10;
        Price coins;
        coins.price = 100;
        // Coins grow by a share of the base price per level index: 100 + 100 * 0.1 * 5 = 150.
        coins.sellPercent = 0.1f;
        coins.coinManager = &plasma;
        challenge.coins = {coins};
        challenge.rewards = {&prize};
        challenge.SetActive(true);
        challenge.OnRewarded.AddListener([this](Challenge*) { ++rewardedSignals; });
    }
    ~Challenges() override { levels.OnDisable(); }

    // The challenge holds pointers to the currency, the level manager and the prize, so it is
    // declared after them and is destroyed before them.
    CoinManager plasma;
    LevelManager levels;
    std::vector<std::string> paid;
    testsupport::LoggedReward prize{"Capsule", paid};
    Challenge challenge;
    int rewardedSignals = 0;
};

TEST_F(Challenges, AnIncreaseThatReachesTheTargetIsHeldThereAndPaysOnceAtOnce) {
    challenge.SetProgress(8.0f);
    // 8 + 4 would be 12; the stored progress is held at 10, and reaching it pays inside this same
    // call, with no frame step between.
    challenge.IncreaseProgress(4.0f);
    EXPECT_FLOAT_EQ(challenge.Progress(), 10.0f);
    EXPECT_TRUE(challenge.Done());
    EXPECT_EQ(plasma.Coins(), 150);
    EXPECT_EQ(levels.Xp(), 100);
    EXPECT_EQ(paid, std::vector<std::string>{"Capsule"});
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Challenges/Eat/Rewarded"), 1);

    // Three further ways in, more progress, a reset and a direct reward, must all leave the
    // finished challenge and the purse as they were.
    challenge.IncreaseProgress(4.0f);
    challenge.NullifyProgress();
    challenge.Reward();
    EXPECT_FLOAT_EQ(challenge.Progress(), 10.0f) << "a done challenge takes no more progress";
    EXPECT_EQ(plasma.Coins(), 150);
    EXPECT_EQ(paid.size(), 1u);
    EXPECT_EQ(rewardedSignals, 1);
}

TEST_F(Challenges, ProgressIsStoredAndReadBackUndone) {
    challenge.IncreaseProgress(3.5f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Challenges/Eat/Progress"), 3.5f);
    // A separate object with the same key stands in for the next run: it shares nothing with the
    // first but the store.
    Challenge again;
    again.key = "Eat";
    again.target = 10.0f;
    again.InitProgress();
    EXPECT_FLOAT_EQ(again.Progress(), 3.5f);
    EXPECT_FALSE(again.Done());
}

TEST_F(Challenges, AnInactiveChallengeGathersNothing) {
    challenge.SetActive(false);
    challenge.IncreaseProgress(20.0f);
    EXPECT_FLOAT_EQ(challenge.Progress(), 0.0f);
    EXPECT_EQ(plasma.Coins(), 0);
}

TEST_F(Challenges, NegativeIncreasesStopAtZeroAndANonNumberIsIgnored) {
    challenge.SetProgress(2.0f);
    // 2 - 5 would be -3, so this passes the lower bound.
    challenge.IncreaseProgress(-5.0f);
    EXPECT_FLOAT_EQ(challenge.Progress(), 0.0f);
    challenge.IncreaseProgress(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(challenge.Progress(), 0.0f);
}

TEST_F(Challenges, AStoredProgressThatIsNoNumberReadsAsZeroAndIsLogged) {
    // Infinity lies above any target, so taking it as it stands would make the challenge done
    // without a deed.
    engine::PlayerPrefs::SetFloat("Challenges/Eat/Progress", std::numeric_limits<float>::infinity());
    challenge.InitProgress();
    EXPECT_FLOAT_EQ(challenge.Progress(), 0.0f);
    EXPECT_FALSE(challenge.Done());
    EXPECT_TRUE(log().Contains("Challenges/Eat/Progress")) << log().Joined();
}

TEST_F(Challenges, CoinsAndXpGrowWithTheLevelIndex) {
    ASSERT_EQ(challenge.Coins().size(), 1u);
    EXPECT_EQ(challenge.Coins()[0].price, 150);
    EXPECT_EQ(challenge.Coins()[0].coinManager.Get(), &plasma);
    EXPECT_EQ(challenge.Xp(), 100);
    challenge.Reward();
    EXPECT_EQ(plasma.Coins(), 150);
}

TEST_F(Challenges, ALevelUpFromItsOwnXpDoesNotGrowTheCoinsPaid) {
    levels.SetLevelID(0);  // 45 XP reach the next level
    // The amount is read at level 0, where it is the bare 100. The 50 XP paid then lift the level
    // to 1, where the same challenge would show 110, so the purse tells whether coins were worked
    // out before or after the XP.
    const int shown = challenge.Coins()[0].price;
    challenge.Reward();
    EXPECT_EQ(levels.LevelID(), 1);
    EXPECT_EQ(plasma.Coins(), shown);
}

TEST_F(Challenges, GrownCoinsRoundHalvesToTheEvenAmount) {
    struct Case {
        int base;
        float growth;
        int level;
        int expected;
    };
    // The exact results are 5.5, 27.5, 16.5 and 10.5. Rounding halves up would give 17 and 11 for
    // the last two, and truncating would give 5 and 27 for the first two.
    for (const Case& c :
         {Case{5, 0.1f, 1, 6}, Case{25, 0.1f, 1, 28}, Case{15, 0.1f, 1, 16}, Case{10, 0.05f, 1, 10}}) {
        challenge.coins[0].price = c.base;
        challenge.coins[0].sellPercent = c.growth;
        levels.SetLevelID(c.level);
        EXPECT_EQ(challenge.Coins()[0].price, c.expected) << c.base << " growing by " << c.growth;
    }
}

TEST_F(Challenges, DrawingAgainDeletesThePaidMarkSoItPaysAgain) {
    challenge.Reward();
    // Clearing the mark removes the key instead of storing a zero; the second payment then brings
    // 150 + 150 = 300.
    challenge.SetRewarded(false);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Challenges/Eat/Rewarded"));
    challenge.Reward();
    EXPECT_EQ(plasma.Coins(), 300);
}

TEST_F(Challenges, ARowClaimsOnlyADoneChallenge) {
    // Turned off before any progress is made, since otherwise reaching the target would pay by
    // itself and leave the row nothing to claim.
    challenge.autoReward = false;
    auto& row = Make("Row").AddComponent<ChallengeItem>();
    row.SetChallenge(&challenge);
    challenge.SetProgress(5.0f);
    row.Claim();
    EXPECT_EQ(plasma.Coins(), 0) << "half way there pays nothing";
    challenge.SetProgress(10.0f);
    EXPECT_EQ(plasma.Coins(), 0) << "without autoReward it waits for the claim";
    row.Claim();
    EXPECT_EQ(plasma.Coins(), 150);
}

}  // namespace
