/*
 * Drives the payout components through game time and checks the labels they raise, when these fall
 * and what reaches the purse. Payouts supplies a level manager and a plasma purse, and its Make
 * wires a component so that each drop is recorded with its time. A test lets the component have a
 * frame, calls a reward method and then steps past the last expected drop before it reads the
 * list. The plain payout comes first, followed by the battle royale, virus-carrier and virus event
 * variants that work out their own amounts.
 */
#include "progression/rewarding.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "foundation/advanced_parameter.h"
#include "foundation/progress_bar.h"
#include "progression/battle_royal_results_tracker.h"
#include "progression/battle_royal_rewarding.h"
#include "progression/coin_manager.h"
#include "progression/level_manager.h"
#include "progression/vc_results_tracker.h"
#include "progression/vc_rewarding.h"
#include "progression/virus_event_rewarding.h"
#include "tests/support/headless.h"
#include "world/score.h"
#include "world/status_bar.h"

namespace {

using Economy::Coins::CoinManager;
using Zorv::Player::Progress::LevelManager;
using Zorv::Player::Progress::Results::BattleRoyalResultsTracker;
using Zorv::Player::Progress::Results::BattleRoyalRewarding;
using Zorv::Player::Progress::Results::Rewarding;
using Zorv::Player::Progress::Results::VCResultsTracker;
using Zorv::Player::Progress::Results::VCRewarding;
using Zorv::Player::Progress::Results::VirusEventRewarding;

// What a payout raised, with the game time of each drop.
struct Drop {
    // The kind of drop followed by its label, such as "xp +150", or just "finished".
    std::string what;
    float time = 0.0f;
};

// A level manager and a plasma purse, and a payout component of type T paying into them
// that records its drops.
class Payouts : public testsupport::HeadlessTest {
protected:
    // The purse gets its tag before its coins are restored, and the level manager gets the purse
    // before it is enabled.
    void SetUp() override {
        plasma.coinTag = "Plasma";
        levels = std::make_unique<LevelManager>();
        levels->plasma = &plasma;
        levels->OnEnable();
        plasma.RestoreCoins();
    }

    // Hides the base fixture's Make, which is why plain objects are created with
    // HeadlessTest::Make throughout. Components made in one test append to the same list, so a
    // test with several rounds clears drops between them.
    template <class T>
    T& Make(float delay) {
        auto& rewarding = HeadlessTest::Make("Rewarding").AddComponent<T>();
        rewarding.levelManager = levels.get();
        rewarding.plasmaManager = &plasma;
        rewarding.delay = delay;
        rewarding.OnDropXP.AddListener([this](std::string label) {
            drops.push_back({"xp " + label, Now()});
        });
        rewarding.OnDropPlasma.AddListener([this](std::string label) {
            drops.push_back({"plasma " + label, Now()});
        });
        rewarding.OnDropFinished.AddListener([this] { drops.push_back({"finished", Now()}); });
        return rewarding;
    }
    static float Now() { return engine::Time::time(); }

    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (const Drop& drop : drops) labels.push_back(drop.what);
        return labels;
    }
    // The drops' times after start, to the frame.
    void ExpectTimes(float start, const std::vector<float>& after) const {
        // The sizes are compared first because the loop indexes both lists. A failed ASSERT leaves
        // just this helper, and the calling test runs on. Drops can land only on frames, hence the
        // tolerance of one and a half frames.
        ASSERT_EQ(drops.size(), after.size());
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_NEAR(drops[i].time - start, after[i], testsupport::kFrame * 1.5f) << drops[i].what;
    }

    // Declared before the level manager, which holds a pointer to it, so that it is destroyed
    // after it.
    CoinManager plasma;
    std::unique_ptr<LevelManager> levels;
    std::vector<Drop> drops;
};

TEST_F(Payouts, XPPlasmaAndTheFinishFallOneSpacingApartAfterTheDelay) {
    auto& rewarding = Make<Rewarding>(2.0f);
    Step();
    const float start = Now();
    rewarding.Reward(150, 40);
    StepSeconds(5.5f);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"xp +150", "plasma +40", "finished"}));
    // The delay of 2 seconds is followed by one spacing of 1 second even before the first drop: 2
    // + 1 = 3, then 4 and 5.
    ExpectTimes(start, {3.0f, 4.0f, 5.0f});
    EXPECT_EQ(plasma.Coins(), 40);
}

TEST_F(Payouts, AnAmountOfNothingTakesNoSlotAndRaisesNoLabel) {
    auto& rewarding = Make<Rewarding>(2.0f);
    Step();
    const float start = Now();
    // Without XP the plasma moves up to the first slot at 3 seconds, and the finish follows at 4
    // instead of 5.
    rewarding.Reward(0, 40);
    StepSeconds(4.5f);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"plasma +40", "finished"}));
    ExpectTimes(start, {3.0f, 4.0f});

    drops.clear();
    // A negative amount is skipped just like zero. The slots of the payout before stay counted on
    // this component, so the wait is longer than the 4.5 seconds used above.
    rewarding.Reward(25, -5);
    StepSeconds(6.0f);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"xp +25", "finished"}))
        << "the base payout goes on from the spacing used so far";
}

TEST_F(Payouts, TheLabelsShowWhatWasEarnedWithTheMultipliers) {
    auto doubling = std::make_shared<ValueMultiplier>();
    // The value is added to the base factor of one: 150 × (1 + 1) = 300 and 40 × 2 = 80. One
    // shared object serves both managers.
    doubling->multiplier = 1.0f;
    levels->AddXpMultiplier(doubling);
    plasma.AddEarningmultiplier(doubling);
    auto& rewarding = Make<Rewarding>(0.0f);
    // The format replaces the plus sign of the default label as well.
    rewarding.labelFormat = "{0} earned";
    Step();
    rewarding.Reward(150, 40);
    StepSeconds(3.5f);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"xp 300 earned", "plasma 80 earned", "finished"}));
    EXPECT_EQ(rewarding.Xp(), 150) << "the base is kept, not what was earned";
    EXPECT_EQ(plasma.Coins(), 80);
}

TEST_F(Payouts, PayingAgainBeforeTheFirstDropPaysNoXPAndAfterItTheBaseAtOnceShownTwice) {
    auto& rewarding = Make<Rewarding>(1.0f);
    Step();
    rewarding.Reward(150, 40);
    // The amounts are stored when they drop, not when Reward is called, so there is nothing to
    // repeat yet. The first payout still runs its course during the 4 seconds below.
    rewarding.RewardAgain();
    Step();
    EXPECT_TRUE(drops.empty()) << "nothing was stored yet";
    StepSeconds(4.0f);
    drops.clear();
    const int xpBefore = levels->Xp();
    rewarding.RewardAgain();
    Step();
    // The repeat comes within one frame, without delay or spacing, and raises no finish. Its
    // labels show twice the base, 300 and 80, as the total of both payments, while the purse goes
    // from 40 to 80.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"xp +300", "plasma +80"}));
    EXPECT_EQ(plasma.Coins(), 80) << "the base is paid again, not twice it";
    EXPECT_NE(levels->Xp(), xpBefore);
}

TEST_F(Payouts, TheXPBarIsLiftedAboveTheResultsScreen) {
    auto& bar = HeadlessTest::Make("Status Bar").AddComponent<Zorv::UI::StatusBar>();
    bar.XPBar = &HeadlessTest::Make("XP", &bar.transform()).AddComponent<ProgressBar>();
    auto& rewarding = Make<Rewarding>(0.0f);
    rewarding.statusBar = &bar;
    Step();
    rewarding.Reward(10, 10);
    // No frame is stepped after Reward, so the bar must get its own canvas during the call itself.
    const engine::Canvas* layer = bar.XPBar->GetComponent<engine::Canvas>();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->overrideSorting());
    EXPECT_EQ(layer->sortingOrder(), 8);
}

// The battle royale's formulas over the player's results.
TEST_F(Payouts, TheBattleRoyalePaysByDamageKillsLevelAndPlace) {
    // One row is a player's result and the drops it must raise.
    struct Case {
        int level;
        float damage;
        int kills;
        int rank;
        int contestants;
        std::vector<std::string> labels;
    };
    // The first row agrees with XP of 200 × 0.1 × (4 + 1) × 1.3 = 130 and plasma of 200 × 0.1 ×
    // 1.3 = 26, so the level counts for XP alone. In last place of twenty both shrink by the
    // factor 0.525, to 68.25 and 13.65, and the fraction is dropped. With no damage both amounts
    // are zero and just the finish is left.
    const std::vector<Case> cases{
        {4, 200.0f, 3, 1, 20, {"xp +130", "plasma +26", "finished"}},
        {4, 200.0f, 3, 20, 20, {"xp +68", "plasma +13", "finished"}},
        {0, 100.0f, 0, 2, 4, {"xp +8", "plasma +7", "finished"}},
        {0, 0.0f, 0, 5, 12, {"finished"}},
    };
    for (const Case& c : cases) {
        drops.clear();
        levels->SetLevelID(c.level);
        auto& rewarding = Make<BattleRoyalRewarding>(0.5f);
        auto& results = HeadlessTest::Make("Results").AddComponent<BattleRoyalResultsTracker>();
        results.SetDamage(c.damage);
        results.SetKills(c.kills);
        results.SetRank(c.rank);
        Step();
        const float start = Now();
        rewarding.Reward(&results, c.contestants);
        // Long enough for the finish at 3.5 seconds, so no drop of one row spills into the next.
        StepSeconds(4.0f);
        EXPECT_EQ(Labels(), c.labels)
            << "level " << c.level << ", rank " << c.rank << " of " << c.contestants;
        // The times hold only for rows with both amounts, since a missing one gives up its slot.
        if (c.labels.size() == 3) ExpectTimes(start, {1.5f, 2.5f, 3.5f});
    }
}

TEST_F(Payouts, TheBattleRoyaleFiguresAreSinglePrecision) {
    // Figures gives the amounts before the fraction is dropped, so it shows the 0.25 and 0.65 that
    // the labels hide.
    const BattleRoyalRewarding::Payout last = BattleRoyalRewarding::Figures(4, 200.0f, 3, 20, 20);
    EXPECT_NEAR(last.xp, 68.25f, 1e-3f);
    EXPECT_NEAR(last.plasma, 13.65f, 1e-3f);
    EXPECT_FLOAT_EQ(BattleRoyalRewarding::Figures(4, 200.0f, 3, 1, 20).xp, 130.0f) << "3 kills give 1.3";
}

// One component is used three times with the same wait of 3.5 seconds. The last payout needs three
// slots within it, so the battle royale payout must count its spacing from the start each time,
// unlike the base one.
TEST_F(Payouts, AFigureThatIsNotFinitePaysNothingAndAHugeOneTheTopOfTheRange) {
    levels->SetLevelID(0);
    auto& rewarding = Make<BattleRoyalRewarding>(0.0f);
    auto& results = HeadlessTest::Make("Results").AddComponent<BattleRoyalResultsTracker>();
    results.SetDamage(100.0f);
    results.SetRank(1);
    Step();
    // Each amount is judged by itself: the XP can't be worked out for zero contestants, yet the
    // plasma is paid.
    rewarding.Reward(&results, 0);
    StepSeconds(3.5f);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"plasma +10", "finished"}))
        << "no contestants: no XP figure";
    EXPECT_TRUE(log().Contains("not a finite number")) << "the lost payout is logged";

    drops.clear();
    results.SetRank(0);
    rewarding.Reward(&results, 10);
    StepSeconds(3.5f);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"xp +10", "finished"}))
        << "a rank never written: no plasma figure";

    drops.clear();
    // Far beyond what an int can hold. Both amounts must stop at INT_MAX, because converting such
    // a float to int directly is undefined behaviour in C++.
    results.SetDamage(1e30f);
    results.SetRank(1);
    rewarding.Reward(&results, 10);
    StepSeconds(3.5f);
    EXPECT_EQ(Labels().size(), 3u);
    EXPECT_EQ(rewarding.Xp(), INT_MAX);
    EXPECT_EQ(rewarding.Plasma(), INT_MAX);
}

// Virus-carrier contestants with these scores; the player's tracker is at the index given.
class VirusCarrierPayouts : public Payouts {
protected:
    // Splits each score into kills, rounded down, and goals for the rest, so 7 becomes 3 and 4 and
    // the sum is always the score asked for. Both parts are components of the same type on one
    // object, so the tracker is given each by pointer.
    std::vector<engine::Ref<VCResultsTracker>> Table(const std::vector<int>& scores) {
        std::vector<engine::Ref<VCResultsTracker>> trackers;
        for (int score : scores) {
            engine::GameObject& contestant = HeadlessTest::Make("Contestant");
            auto& tracker = contestant.AddComponent<VCResultsTracker>();
            auto& kills = contestant.AddComponent<Zorv::Mechanics::Scores::Score>();
            auto& goals = contestant.AddComponent<Zorv::Mechanics::Scores::Score>();
            kills.SetNumber(score / 2);
            goals.SetNumber(score - score / 2);
            tracker.scoreKills = &kills;
            tracker.scoreGoals = &goals;
            trackers.emplace_back(&tracker);
        }
        return trackers;
    }
};

TEST_F(VirusCarrierPayouts, AWinAndALossPayByTheScoreAndLevel) {
    struct Case {
        bool win;
        int level;
        int score;
        std::vector<std::string> labels;
    };
    // The last row shows a score too small to pay anything: the amounts vanish but the finish is
    // still raised.
    const std::vector<Case> cases{
        {true, 0, 10, {"xp +12", "plasma +3", "finished"}},
        {false, 0, 10, {"xp +7", "plasma +2", "finished"}},
        {true, 3, 7, {"xp +14", "plasma +9", "finished"}},
        {false, 3, 7, {"xp +8", "plasma +7", "finished"}},
        {false, 0, 1, {"finished"}},
    };
    for (const Case& c : cases) {
        drops.clear();
        levels->SetLevelID(c.level);
        auto& rewarding = Make<VCRewarding>(0.0f);
        // The player stands at index 1 between very different scores, so reading a neighbour's
        // tracker would give other amounts.
        const auto list = Table({50, c.score, 3});
        Step();
        if (c.win) {
            rewarding.RewardWin(list, 1);
        } else {
            rewarding.RewardLose(list, 1);
        }
        StepSeconds(3.5f);
        EXPECT_EQ(Labels(), c.labels)
            << (c.win ? "win" : "loss") << " at level " << c.level << ", score " << c.score;
    }
}

TEST_F(VirusCarrierPayouts, APlayerOutsideTheListOrGonePaysNothing) {
    auto& rewarding = Make<VCRewarding>(0.0f);
    auto list = Table({10, 10});
    Step();
    // Index 2 is one past the end of two entries and -1 lies before the start. The third call has
    // a good index, but its reference is empty once the object is destroyed. None of them raises
    // even a finish, in contrast to an amount of zero.
    rewarding.RewardWin(list, 2);
    rewarding.RewardLose(list, -1);
    engine::Destroy(&list[0]->gameObject());
    Step();
    rewarding.RewardWin(list, 0);
    StepSeconds(4.0f);
    EXPECT_TRUE(drops.empty());
}

TEST_F(Payouts, TheVirusEventPaysAFlatAmountOnTheSpacingUsedSoFar) {
    auto& rewarding = Make<VirusEventRewarding>(0.0f);
    Step();
    const float start = Now();
    // Both wins are called in the same frame. The second payout queues behind the first, so its XP
    // falls at 4 seconds, one spacing after the first finish at 3, and not on top of the XP at 1.
    rewarding.RewardWin();
    rewarding.RewardWin();
    StepSeconds(7.0f);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"xp +1000", "plasma +250", "finished", "xp +1000",
                                                  "plasma +250", "finished"}));
    ExpectTimes(start, {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f});
}

}  // namespace
