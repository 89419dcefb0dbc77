/*
 * Pins the rules of a staged event through its public calls and through what they leave in the
 * preference store. Progress goes into a StageMap, which moves its current stage and announces the
 * result; the controller turns that into card states, bar values and prizes, and separately runs
 * rechargeable attempts and a cycle of bosses. Ladder builds the map for both groups of tests, and
 * Open wires a controller around it. Stored values must be written before OnEnable or Open, since
 * they are read while loading. Tests that open the screen Step it before asserting, and drive
 * recharging by moving the wall clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "customisation/skin_collection.h"
#include "customisation/skin_editor.h"
#include "engine/core/random.h"
#include "engine/core/template.h"
#include "engine/store/preference_store.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "foundation/time_remaining.h"
#include "progression/reward_item_ui.h"
#include "progression/stage.h"
#include "progression/stage_card.h"
#include "progression/stage_map.h"
#include "progression/virus_event_controller.h"
#include "tests/progression/reward_double.h"
#include "tests/support/headless.h"

namespace {

using namespace std::chrono_literals;
using UI::VirusEvent::VirusEventController;
using Zorv::Microbes::Skins::SkinCollection;
using Zorv::Microbes::Skins::SkinEditor;
using Zorv::Player::Progress::Stages::Stage;
using Zorv::Player::Progress::Stages::StageCard;
using Zorv::Player::Progress::Stages::StageCardState;
using Zorv::Player::Progress::Stages::StageMap;

// A ladder of stages with the targets given, each paying a prize named after its index.
struct Ladder {
    // The stages vector owns the stages and the map is given their addresses. The listeners
    // capture this, so a Ladder has to stay where it was built.
    explicit Ladder(const std::vector<float>& targets, bool resets = false) {
        map.key = "Event";
        map.nextStageResetsProgress = resets;
        for (float target : targets) {
            auto& stage = *stages.emplace_back(std::make_unique<Stage>());
            stage.targetProgress = target;
            // The new stage is already in the vector, so size() - 1 is its own index and the first
            // prize is Stage0.
            stage.rewards = {&prizes.emplace_back("Stage" + std::to_string(stages.size() - 1), paid)};
            map.stages.emplace_back(&stage);
        }
        map.OnNextStage.AddListener([this] { ++nextStages; });
        map.OnProgressUpdated.AddListener([this](float p) { announced.push_back(p); });
    }
    // Declared before prizes because each prize is built with it; the names of paid prizes collect
    // here in order.
    std::vector<std::string> paid;
    // A deque, because stages hold pointers to these prizes and a growing vector would move them.
    std::deque<testsupport::LoggedReward> prizes;
    std::vector<std::unique_ptr<Stage>> stages;
    StageMap map;
    int nextStages = 0;
    // One entry per OnProgressUpdated, so comparing the whole vector also catches a repeated or
    // missing announcement.
    std::vector<float> announced;
};

class StageLadder : public testsupport::HeadlessTest {};

// 260 is past 100 and 250 but short of 500, so the map ends on stage 2. OnNextStage fires once per
// stage crossed, while progress is announced once, with the final value.
TEST_F(StageLadder, OneLargeIncreaseCrossesSeveralStagesAndKeepsTheWholeProgress) {
    Ladder ladder({100, 250, 500});
    ladder.map.IncreaseProgress(260.0f);
    EXPECT_EQ(ladder.map.CurrentStageID(), 2);
    EXPECT_EQ(ladder.nextStages, 2);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Event/Progress"), 260.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Event/Current"), 2);
    EXPECT_EQ(ladder.announced, std::vector<float>{260.0f});
}

// With resets, targets are sizes of steps and not totals: 260 - 100 = 160 passes stage 0, 160 -
// 150 = 10 passes stage 1, and 10 is short of 250. Only the remainder is stored and announced, not
// the values in between.
TEST_F(StageLadder, WithResetsEachPassedTargetIsTakenOff) {
    Ladder ladder({100, 150, 250}, true);
    ladder.map.SetProgress(260.0f);
    EXPECT_EQ(ladder.map.CurrentStageID(), 2);
    EXPECT_FLOAT_EQ(ladder.map.Progress(), 10.0f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Event/Progress"), 10.0f);
    EXPECT_EQ(ladder.announced, std::vector<float>{10.0f});
}

// Relative values are measured from the previous target: 120 - 100 = 20 done out of 250 - 100 =
// 150. Loading must not announce, or listeners would take a restored value for new progress.
TEST_F(StageLadder, TheLoadReadsTheStoredStageAndProgressSilently) {
    engine::PlayerPrefs::SetInt("Event/Current", 1);
    engine::PlayerPrefs::SetFloat("Event/Progress", 120.0f);
    Ladder ladder({100, 250, 500});
    ladder.map.OnEnable();
    EXPECT_EQ(ladder.map.CurrentStageID(), 1);
    EXPECT_FLOAT_EQ(ladder.map.Progress(), 120.0f);
    EXPECT_TRUE(ladder.announced.empty());
    EXPECT_FLOAT_EQ(ladder.map.RelativeProgress(), 20.0f);
    EXPECT_FLOAT_EQ(ladder.map.RelativeTargetProgress(), 150.0f);
}

// The stage index may equal the number of stages, which means the ladder is finished. CurrentStage
// is then null and PreviousStage is the last stage. The update signal fires for stage 1, reached
// on the way, but not with null at the end.
TEST_F(StageLadder, PastTheLastStageNothingIsCurrent) {
    Ladder ladder({100, 250});
    std::vector<Stage*> reached;
    ladder.map.OnCurrentStageUpdated.AddListener([&](Stage* stage) { reached.push_back(stage); });
    ladder.map.IncreaseProgress(1000.0f);
    EXPECT_EQ(ladder.map.CurrentStageID(), 2);
    EXPECT_EQ(ladder.map.CurrentStage(), nullptr);
    EXPECT_EQ(ladder.map.PreviousStage(), ladder.stages[1].get());
    EXPECT_EQ(reached, std::vector<Stage*>{ladder.stages[1].get()});
}

// One position on a ladder and the bar value expected there. Stage and progress go straight into
// the store, so a case can start anywhere without climbing.
struct BarCase {
    const char* what;
    std::vector<float> targets;
    int stage;
    float progress;
    float min;
    float max;
    float expected;
};

// Inherits the headless set-up from StageLadder and adds only the parameter.
class StageBars : public StageLadder, public ::testing::WithParamInterface<BarCase> {};

TEST_P(StageBars, StandWhereTheLadderStands) {
    const BarCase& c = GetParam();
    engine::PlayerPrefs::SetInt("Event/Current", c.stage);
    engine::PlayerPrefs::SetFloat("Event/Progress", c.progress);
    Ladder ladder(c.targets);
    ladder.map.OnEnable();
    const float value = ladder.map.GetRelativeProgress(c.min, c.max);
    // Checked apart from the expected value so that a division by zero shows up as such: the
    // single stage has n - 1 = 0 and the zero targets give a stage of no length.
    EXPECT_TRUE(std::isfinite(value));
    EXPECT_NEAR(value, c.expected, 1e-5f);
}

// The lambda turns what into the test name, so each must be unique and made of letters and digits.
// From stage 1 on, one stage covers (max - min)/(n - 1) of the bar, here 0.8/4 = 0.2. In the
// zero-target case a progress of -1 keeps the map below the first target.
INSTANTIATE_TEST_SUITE_P(
    VirusEvent, StageBars,
    ::testing::Values(
        // 0.1 + 0.2 × 1 + 0.2 × 0.5
        BarCase{"HalfWayThroughStageTwoOfFive", {100, 200, 300, 400, 500}, 2, 250, 0.1f, 0.9f, 0.4f},
        BarCase{"StageOneRunsFromMin", {100, 200, 300, 400, 500}, 1, 100, 0.1f, 0.9f, 0.1f},
        // At stage 0 the bar runs from -max/(n - 1) up to 0.
        BarCase{"StageZeroEmptyIsBelowZero", {100, 200, 300, 400, 500}, 0, 0, 0.1f, 0.9f, -0.225f},
        BarCase{"StageZeroFullIsZero", {100, 200, 300, 400, 500}, 0, 99.999f, 0.1f, 0.9f, 0.0f},
        BarCase{"PastTheLastStageIsMax", {100, 200}, 2, 900, 0.1f, 0.9f, 0.9f},
        BarCase{"ASingleStageIsMinUntilPassed", {100}, 0, 50, 0.1f, 0.9f, 0.1f},
        BarCase{"ASingleStagePassedIsMax", {100}, 1, 150, 0.1f, 0.9f, 0.9f},
        BarCase{"AZeroTargetStageIsFinite", {0, 0}, 0, -1, 0.1f, 0.9f, -0.9f}),
    [](const ::testing::TestParamInfo<BarCase>& bar) { return std::string(bar.param.what); });

// The event screen: a ladder of 100, 250, 500, three cards, a bar, four bosses and three
// attempts of two hours.
class VirusEventScreen : public testsupport::HeadlessTest {
protected:
    VirusEventScreen() : ladder({100, 250, 500}) {
        // A sixteenth is exact in binary, so adding up steps brings in no rounding error.
        engine::Time::SetFixedDeltaTime(1.0f / 16.0f);
        wallClock().Set(engine::MakeDateTime(2026, 1, 1, 12));
        for (int i = 0; i < 4; ++i) {
            auto& boss = *bossSkins.emplace_back(std::make_unique<SkinEditor>());
            // Bosses are identified by their index in the collection; the name plays no part in
            // the assertions.
            boss.name = "Boss" + std::to_string(i);
            collection.skinData.emplace_back(&boss);
        }
        collection.skinDefaultSelectMode = Zorv::Microbes::Skins::SkinSelectMode::Custom;
    }

    // Builds the screen and registers the recording listeners. The build scope lasts until the
    // return, so every field is set before it closes. Call it once per test: countdowns grows with
    // each call, and attempts is sized from it.
    VirusEventController& Open(int attemptCount = 3) {
        engine::BuildScope scope;
        for (int i = 0; i < attemptCount; ++i) {
            auto& countdown = Make("Attempt").AddComponent<TimeRemaining>();
            // Each countdown gets a timer name of its own, so the attempts can be told apart.
            countdown.timerName = "Event/Attempt" + std::to_string(i);
            countdown.hours = 2;
            countdowns.push_back(&countdown);
        }
        auto& screen = Make("Screen").AddComponent<VirusEventController>();
        screen.key = "Event";
        screen.stageMap = &ladder.map;
        screen.bosses = &collection;
        for (int i = 0; i < 3; ++i) {
            auto& card = Make("Card").AddComponent<StageCard>();
            // A card is tied to its stage by index, which is why there are as many cards as
            // targets in the constructor's ladder.
            card.stage = ladder.stages[static_cast<size_t>(i)].get();
            screen.stages.emplace_back(&card);
        }
        screen.textRemaining = &Make("Rest").AddComponent<engine::Text>();
        screen.progressValues.resize(1);
        // A range of 0.1 to 0.9 keeps the expected values distinct from a plain 0 to 1 fraction.
        screen.progressValues[0].minValue = 0.1f;
        screen.progressValues[0].maxValue = 0.9f;
        screen.progressValues[0].OnValueUpdated.AddListener([this](float v) { bar.push_back(v); });
        screen.attempts.resize(countdowns.size());
        for (size_t i = 0; i < countdowns.size(); ++i) screen.attempts[i].timeRemaining = countdowns[i];
        screen.OnAvailableAttempt.AddListener([this] { available.push_back(true); });
        screen.OnUnAvailableAttempt.AddListener([this] { available.push_back(false); });
        screen.OnBossInfoChanged.AddListener([this](ObjectInfoImage* boss) { shownBosses.push_back(boss); });
        controller = &screen;
        return screen;
    }
    std::vector<StageCardState> CardStates() const {
        std::vector<StageCardState> states;
        for (const auto& card : controller->stages) states.push_back(card->State());
        return states;
    }
    std::string Rest() const { return controller->textRemaining->text(); }

    Ladder ladder;
    std::vector<std::unique_ptr<SkinEditor>> bossSkins;
    SkinCollection collection;
    std::vector<TimeRemaining*> countdowns;
    // Null until Open has run; CardStates and Rest read through it.
    VirusEventController* controller = nullptr;
    std::vector<float> bar;
    std::vector<bool> available;
    std::vector<ObjectInfoImage*> shownBosses;
};

// Recharges queue up and do not overlap. Spending at 12:00, 12:10 and 12:20 gives finishes at
// 14:00, 16:00 and 18:00, because each two-hour recharge starts when the one before it ends.
TEST_F(VirusEventScreen, AttemptsSpentInARowRechargeOneAfterAnother) {
    VirusEventController& screen = Open();
    Step();
    EXPECT_TRUE(screen.IsAvailableAttempt());
    // Set again after the Step so that the first recharge starts exactly at noon.
    wallClock().Set(engine::MakeDateTime(2026, 1, 1, 12));
    screen.SpentAttempt();
    wallClock().Set(engine::MakeDateTime(2026, 1, 1, 12, 10));
    screen.SpentAttempt();
    wallClock().Set(engine::MakeDateTime(2026, 1, 1, 12, 20));
    screen.SpentAttempt();
    std::vector<engine::DateTime> finishes;
    for (const TimeRemaining* countdown : countdowns) finishes.push_back(countdown->NextFinish());
    // Sorted because the test fixes when the recharges end, not which attempt holds which finish.
    std::sort(finishes.begin(), finishes.end());
    EXPECT_EQ(finishes, (std::vector<engine::DateTime>{engine::MakeDateTime(2026, 1, 1, 14),
                                                       engine::MakeDateTime(2026, 1, 1, 16),
                                                       engine::MakeDateTime(2026, 1, 1, 18)}));
    // The attempt shown is the one that finishes soonest. At 12:20 it has 14:00 - 12:20 = 01:40:00
    // left.
    ASSERT_NE(screen.CurrentAttempt(), nullptr);
    EXPECT_EQ(screen.CurrentAttempt()->GetTimeRemaining()->NextFinish(),
              engine::MakeDateTime(2026, 1, 1, 14));
    EXPECT_EQ(Rest(), "01:40:00");
    EXPECT_FALSE(screen.IsAvailableAttempt());
    EXPECT_FALSE(available.back());

    const std::vector<engine::DateTime> before = finishes;
    screen.SpentAttempt();
    finishes.clear();
    for (const TimeRemaining* countdown : countdowns) finishes.push_back(countdown->NextFinish());
    std::sort(finishes.begin(), finishes.end());
    EXPECT_EQ(finishes, before) << "with no idle attempt nothing is spent";
}

// Two attempts spent at noon finish at 14:00 and 16:00. When the first ends, one attempt is
// available again while the display passes to the second; when both are done there is no current
// attempt and the text is empty.
TEST_F(VirusEventScreen, TheShownRechargeMovesOnWhenItEnds) {
    VirusEventController& screen = Open(2);
    Step();
    wallClock().Set(engine::MakeDateTime(2026, 1, 1, 12));
    screen.SpentAttempt();
    screen.SpentAttempt();
    wallClock().Set(engine::MakeDateTime(2026, 1, 1, 14, 0, 1));
    StepSeconds(1.2f);
    EXPECT_TRUE(available.back()) << "the first recharge is over";
    ASSERT_NE(screen.CurrentAttempt(), nullptr);
    EXPECT_EQ(screen.CurrentAttempt()->GetTimeRemaining()->NextFinish(),
              engine::MakeDateTime(2026, 1, 1, 16));
    // At 14:00:01 there are 01:59:59 left. Only hours and minutes are compared, which leaves room
    // for the seconds to change during the step.
    EXPECT_EQ(Rest().substr(0, 5), "01:59");
    wallClock().Set(engine::MakeDateTime(2026, 1, 1, 16, 0, 1));
    StepSeconds(1.2f);
    EXPECT_EQ(screen.CurrentAttempt(), nullptr);
    EXPECT_EQ(Rest(), "");
}

// Spending raises OnDisabled at once, without a Step. CheckEnabled then raises it again though
// nothing changed, so listeners must cope with repeats.
TEST_F(VirusEventScreen, AnAttemptFollowsItsCountdown) {
    VirusEventController& screen = Open(1);
    std::vector<std::string> heard;
    screen.attempts[0].OnEnabled.AddListener([&] { heard.push_back("enabled"); });
    screen.attempts[0].OnDisabled.AddListener([&] { heard.push_back("disabled"); });
    Step();
    EXPECT_EQ(heard.back(), "enabled");
    heard.clear();
    screen.SpentAttempt();
    screen.attempts[0].CheckEnabled();
    EXPECT_EQ(heard, (std::vector<std::string>{"disabled", "disabled"}));
}

// Reaching a target exactly counts as passing it: 250 completes the first two cards. Three stages
// give a bar step of 0.8/2 = 0.4, so the start of stage 2 stands at 0.1 + 0.4 = 0.5. At 500 the
// ladder is finished, and the bar is at its maximum.
TEST_F(VirusEventScreen, CardsAndBarsFollowTheLadder) {
    Open();
    Step();
    EXPECT_EQ(CardStates(), (std::vector<StageCardState>{StageCardState::Current, StageCardState::Locked,
                                                         StageCardState::Locked}));
    ladder.map.IncreaseProgress(250.0f);
    EXPECT_EQ(CardStates(), (std::vector<StageCardState>{StageCardState::Completed, StageCardState::Completed,
                                                         StageCardState::Current}));
    EXPECT_NEAR(bar.back(), 0.5f, 1e-5f);
    ladder.map.IncreaseProgress(250.0f);
    EXPECT_EQ(CardStates(), (std::vector<StageCardState>{StageCardState::Completed, StageCardState::Completed,
                                                         StageCardState::Completed}));
    EXPECT_FLOAT_EQ(bar.back(), 0.9f);
}

// Init works on a card outside the screen. The quantity is set before it because the cell's text
// is checked straight afterwards.
TEST_F(VirusEventScreen, ACardShowsItsStagesTargetAndPrize) {
    auto& text = Make("Target").AddComponent<engine::Text>();
    auto& card = Make("Card").AddComponent<StageCard>();
    auto& cell = Make("Prize").AddComponent<Zorv::Player::Rewards::RewardItemUI>();
    auto& quantity = Make("Quantity").AddComponent<engine::Text>();
    cell.quantityText = &quantity;
    ladder.prizes[1].quantity = 3;
    card.progressText = &text;
    card.rewardItemUI = &cell;
    card.Init(ladder.stages[1].get());
    EXPECT_EQ(text.text(), "250");
    EXPECT_EQ(card.GetStage(), ladder.stages[1].get());
    EXPECT_EQ(cell.GetRewardItem(), &ladder.prizes[1]);
    EXPECT_EQ(quantity.text(), "x3");
}

TEST_F(VirusEventScreen, ADelayedBarUpdateComesAfterItsDelay) {
    VirusEventController& screen = Open();
    Step();
    // Drops the values sent while opening, so that only the delayed update is counted.
    bar.clear();
    screen.UpdateProgressValuesDelayed(0.5f);
    StepSeconds(0.3f);
    EXPECT_TRUE(bar.empty());
    StepSeconds(0.4f);
    // 0.3 + 0.4 = 0.7 s is past the delay of 0.5 s, and the update must have come once, not on
    // each step since.
    EXPECT_EQ(bar.size(), 1u);
}

TEST_F(VirusEventScreen, TheRechargeSignalsFollowTheShownAttempt) {
    VirusEventController& screen = Open(1);
    std::vector<std::string> heard;
    screen.OnRecharging.AddListener([&] { heard.push_back("recharging"); });
    screen.OnNotRecharging.AddListener([&] { heard.push_back("not recharging"); });
    Step();
    // Opening reports the idle state once, so a listener needs no initial value of its own.
    EXPECT_EQ(heard, std::vector<std::string>{"not recharging"});
    screen.SpentAttempt();
    EXPECT_EQ(heard.back(), "recharging");
    EXPECT_EQ(Rest(), "02:00:00");
    // One second past the two hours, so the recharge is over and not just on the edge.
    wallClock().Advance(2h + 1s);
    StepSeconds(1.2f);
    EXPECT_EQ(heard.back(), "not recharging");
    EXPECT_EQ(Rest(), "");
}

// The prize belongs to the stage just passed, not to the one in progress: at 120 the current stage
// is 1 and Stage0 is paid. With nothing passed, Reward does nothing.
TEST_F(VirusEventScreen, AStageRewardPaysThePassedStagesPrize) {
    VirusEventController& screen = Open();
    Step();
    std::vector<std::string> announced;
    screen.OnRewarded.AddListener(
        [&](Zorv::Player::Rewards::RewardItem* prize) { announced.push_back(prize->name); });
    screen.Reward();
    EXPECT_TRUE(ladder.paid.empty()) << "nothing is passed yet";
    ladder.map.IncreaseProgress(120.0f);
    screen.Reward();
    EXPECT_EQ(ladder.paid, std::vector<std::string>{"Stage0"});
    EXPECT_EQ(announced, ladder.paid);
}

// With nothing stored the first boss is 0. Defeating it writes the list and the new boss to the
// store, and the collection's selected skin follows. The next boss is drawn at random from 1, 2
// and 3, so the checks compare the places that must agree and name no number.
TEST_F(VirusEventScreen, ABeatenBossIsStoredAndTheNextDrawnFromTheRest) {
    VirusEventController& screen = Open();
    Step();
    EXPECT_EQ(screen.CurrentBoss(), 0);
    EXPECT_EQ(collection.CustomSkinID(), 0);
    screen.DefeatBoss();
    EXPECT_EQ(engine::PlayerPrefs::GetString("Event/DefeatedBosses"), R"({"bosses":[0]})");
    EXPECT_NE(screen.CurrentBoss(), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Event/CurrentBoss"), screen.CurrentBoss());
    EXPECT_EQ(collection.CustomSkinID(), screen.CurrentBoss());
    EXPECT_EQ(shownBosses.back(), bossSkins[static_cast<size_t>(screen.CurrentBoss())].get());
}

// Boss 2 is the only one left, so there is nothing to replace it with. Defeating it empties the
// list instead of filling it, and the empty list is stored, so a reload also starts the new cycle.
TEST_F(VirusEventScreen, BeatingTheLastBossStartsANewCycleFromAllOfThem) {
    engine::PlayerPrefs::SetString("Event/DefeatedBosses", R"({"bosses":[0,1,3]})");
    engine::PlayerPrefs::SetInt("Event/CurrentBoss", 2);
    VirusEventController& screen = Open();
    Step();
    EXPECT_EQ(screen.NotDefeatedBosses(), std::vector<int>{2});
    EXPECT_FALSE(screen.BossReplaceAllowed());
    screen.DefeatBoss();
    EXPECT_TRUE(screen.GetDefeatedBosses().bosses.empty());
    EXPECT_EQ(screen.NotDefeatedBosses(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(engine::PlayerPrefs::GetString("Event/DefeatedBosses"), R"({"bosses":[]})");
}

TEST_F(VirusEventScreen, AfterAFullCycleTheBossJustBeatenMayReturn) {
    engine::PlayerPrefs::SetString("Event/DefeatedBosses", R"({"bosses":[0,1,3]})");
    engine::PlayerPrefs::SetInt("Event/CurrentBoss", 2);
    auto draws = std::make_unique<engine::ScriptedRandomSource>();
    // 0.6 × 4 = 2.4 picks index 2. Were the boss just beaten left out, three would remain and 0.6
    // × 3 = 1.8 would pick index 1, which is boss 1.
    draws->Push(0.6);  // the third of four: boss 2 again
    engine::Random::SetSource(std::move(draws));
    VirusEventController& screen = Open();
    Step();
    screen.DefeatBoss();
    EXPECT_EQ(screen.CurrentBoss(), 2);
}

TEST_F(VirusEventScreen, AReplacedBossIsAnotherUndefeatedOne) {
    engine::PlayerPrefs::SetString("Event/DefeatedBosses", R"({"bosses":[1]})");
    VirusEventController& screen = Open();
    Step();
    // Repeated because the draw is random: one round could differ from the current boss by luck.
    // The candidates are 0, 2 and 3, less the one on screen.
    for (int i = 0; i < 10; ++i) {
        const int before = screen.CurrentBoss();
        screen.ReplaceBoss();
        EXPECT_NE(screen.CurrentBoss(), before);
        EXPECT_NE(screen.CurrentBoss(), 1);
    }
}

// A stored list that is partly or wholly unusable, and the bosses that count as undefeated after
// loading it.
struct BadBosses {
    const char* what;
    const char* stored;
    std::vector<int> undefeated;
};

class StoredBosses : public VirusEventScreen, public ::testing::WithParamInterface<BadBosses> {};

TEST_P(StoredBosses, ThatCannotBeUsedAreLoggedAndDropped) {
    engine::PlayerPrefs::SetString("Event/DefeatedBosses", GetParam().stored);
    VirusEventController& screen = Open();
    Step();
    EXPECT_TRUE(log().Contains("Event/DefeatedBosses")) << log().Joined();
    EXPECT_EQ(screen.NotDefeatedBosses(), GetParam().undefeated);
    screen.DefeatBoss();  // still works
    EXPECT_GE(screen.CurrentBoss(), 0);
    EXPECT_LT(screen.CurrentBoss(), 4);
}

// Text that does not parse, or holds no list, counts as nobody defeated. In the last case only 1
// is usable: 4 and -1 lie outside 0 to 3, 2.5 is not rounded to a boss, and "x" is no number. One
// bad entry does not discard the good ones.
INSTANTIATE_TEST_SUITE_P(
    VirusEvent, StoredBosses,
    ::testing::Values(BadBosses{"NotJson", "{\"bosses\":[0,", {0, 1, 2, 3}},
                      BadBosses{"NotAList", "{\"bosses\":3}", {0, 1, 2, 3}},
                      BadBosses{"OutsideTheCollection", "{\"bosses\":[1,4,-1,2.5,\"x\",1]}", {0, 2, 3}}),
    [](const ::testing::TestParamInfo<BadBosses>& bad) { return std::string(bad.param.what); });

// Index 9 does not exist among four bosses. The stored defeats still hold, so the replacement can
// only be 2 or 3.
TEST_F(VirusEventScreen, AStoredBossOutsideTheCollectionIsReplacedByAnUndefeatedOne) {
    engine::PlayerPrefs::SetString("Event/DefeatedBosses", R"({"bosses":[0,1]})");
    engine::PlayerPrefs::SetInt("Event/CurrentBoss", 9);
    VirusEventController& screen = Open();
    Step();
    EXPECT_TRUE(log().Contains("Event/CurrentBoss")) << log().Joined();
    EXPECT_TRUE(screen.CurrentBoss() == 2 || screen.CurrentBoss() == 3) << screen.CurrentBoss();
}

TEST_F(VirusEventScreen, WithNoBossesNothingChanges) {
    // Must come before Open, so that the screen loads with an empty collection. CurrentBoss then
    // stays at 0 although no boss has that index, and nothing is shown or stored.
    collection.skinData.clear();
    VirusEventController& screen = Open();
    Step();
    screen.DefeatBoss();
    screen.ReplaceBoss();
    EXPECT_EQ(screen.CurrentBoss(), 0);
    EXPECT_TRUE(shownBosses.empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Event/DefeatedBosses"));
}

// SetState compares with the state held, so the second call is silent. Current() announces even
// when the card is already current, which takes the count from 1 to 2.
TEST_F(StageLadder, ACardsStateSetterAnnouncesOnlyChangesAndItsCommandsAlways) {
    auto& card = Make("Card").AddComponent<StageCard>();
    int current = 0;
    card.OnCurrent.AddListener([&] { ++current; });
    card.SetState(StageCardState::Current);
    card.SetState(StageCardState::Current);
    EXPECT_EQ(current, 1);
    card.Current();
    EXPECT_EQ(current, 2);
}

}  // namespace
