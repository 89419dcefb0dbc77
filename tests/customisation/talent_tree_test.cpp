/*
 * Exercises a talent tree end to end: steps bought on talents, points kept in the preference
 * store, and the bought steps applied to a microbe. The fixture links a two-talent branch by
 * address, and each test either sets steps on a talent directly or stores them under
 * "<tag>/Points" and calls OnEnable, which loads the tree and tells children their parents.
 * Results are read back from the microbe's speed and skills, the stored values, the raised
 * signals, the log and the analytics events. Listeners are attached after the load where a test
 * wants to see only the signals of the call that follows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "customisation/talent_tree.h"
#include "customisation/talent_tree_applier.h"
#include "engine/store/preference_store.h"
#include "foundation/tap_owner.h"
#include "microbe/injurable.h"
#include "microbe/microbe.h"
#include "microbe/motion.h"
#include "microbe/skill.h"
#include "tests/foundation/scripted_draws.h"
#include "tests/support/headless.h"

namespace {

using namespace Zorv::Microbes::Talents;
using engine::PlayerPrefs;
using Zorv::Microbes::Microbe;

MicrobeParameterChanger SpeedChanger(float value) {
    MicrobeParameterChanger changer;
    changer.parameter = MicrobeParameter::Speed;
    changer.valueMultiplier = value;
    return changer;
}

// Every signal a talent raises, in order.
struct SignalLog {
    // The listeners capture this and are not removed here, so a log must not be copied or moved
    // and has to outlive the last signal of its talent.
    explicit SignalLog(Talent& talent) {
        talent.OnAvailable.AddListener([this] { names.push_back("Available"); });
        talent.OnUnAvailable.AddListener([this] { names.push_back("UnAvailable"); });
        talent.OnCompleted.AddListener([this] { names.push_back("Completed"); });
        talent.OnUnCompleted.AddListener([this] { names.push_back("UnCompleted"); });
        // The count is kept as text in the same list, so a test can also check where it falls
        // among the other signals.
        talent.OnPointsChanged.AddListener([this](int points) { names.push_back(std::to_string(points)); });
    }
    std::vector<std::string> names;
};

// A branch of two talents: "Swift" of two speed steps unlocks "Sprint", whose one step
// provides a skill. A microbe to take them.
class Talents : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        engine::GameObject& object = Make("Cell");
        object.AddComponent<TAPOwner>();
        object.AddComponent<Zorv::Mechanics::Injurable>();
        auto& motion = object.AddComponent<MicrobeMotion>();
        microbe = &object.AddComponent<Microbe>();
        microbe->motion = &motion;
        swift.tag = "Swift";
        // The speeds to expect are 1.0, 1.5 and 2.0 for none, one and two bought steps.
        for (int i = 0; i < 2; ++i) {
            TalentStep step;
            step.parameterChangers.push_back(SpeedChanger(0.5f));
            swift.steps.push_back(step);
        }
        sprint.tag = "Sprint";
        TalentStep skillStep;
        TalentSkillData data;
        data.skillData = &dash;
        data.skillMode = TalentSkillMode::Provide;
        skillStep.skills.push_back(data);
        sprint.steps.push_back(skillStep);
        // Sprint is listed in no branch of the tree itself, so a walk can reach it only through
        // swift.
        swift.children.emplace_back(&sprint);
        tree.movingTalents.emplace_back(&swift);
    }
    float Speed() const { return microbe->SpeedMultiplier(); }
    // A talent of count steps that change nothing.
    static void Steps(Talent& talent, const std::string& tag, int count, int cost = 1) {
        talent.tag = tag;
        // Default steps hold no changers or skills, so tests using them measure points and signals
        // without touching the microbe.
        talent.steps.resize(static_cast<size_t>(count));
        talent.pointCost = cost;
    }

    Microbe* microbe = nullptr;
    SkillData dash;
    // Members are destroyed in reverse order: the tree goes before its talents, and sprint before
    // swift. A child that goes stops listening to its parents, so the parent has to be there
    // still. Tests with local talents declare parents first for the same reason.
    Talent swift, sprint;
    TalentTree tree;
};

TEST_F(Talents, ApplyGivesTheBoughtStepsOfReachedTalentsAndUnApplyTakesThemBack) {
    swift.SetPoints(1);
    // Sprint holds a bought step here but must give nothing, because swift has only one of its two
    // steps. What counts is the parent's completion, not the child's own points.
    sprint.SetPoints(1);
    tree.Apply(*microbe);
    EXPECT_FLOAT_EQ(Speed(), 1.5f);
    EXPECT_TRUE(microbe->availableSkills.empty()) << "an incomplete talent does not unlock its children";
    // The points stay unchanged between Apply and UnApply in both rounds, so both calls work on
    // the same set of steps.
    tree.UnApply(*microbe);
    EXPECT_FLOAT_EQ(Speed(), 1.0f);

    swift.SetPoints(2);
    tree.Apply(*microbe);
    EXPECT_FLOAT_EQ(Speed(), 2.0f);
    ASSERT_EQ(microbe->availableSkills.size(), 1u) << "the completed talent's child is reached";
    tree.UnApply(*microbe);
    EXPECT_FLOAT_EQ(Speed(), 1.0f);
    EXPECT_TRUE(microbe->availableSkills.empty()) << "the provider given is the one taken back";
}

TEST_F(Talents, TheFirstStartEarnsOnePointAndNoTalentHasSteps) {
    std::vector<std::pair<int, int>> updates;
    tree.OnPointsUpdated.AddListener(
        [&updates](int points, int used) { updates.emplace_back(points, used); });
    tree.OnEnable();
    EXPECT_EQ(tree.Points(), 1);
    EXPECT_EQ(tree.UsedPoints(), 0);
    EXPECT_EQ(swift.Points(), 0);
    EXPECT_EQ(sprint.Points(), 0);
    EXPECT_EQ(updates, (std::vector<std::pair<int, int>>{{1, 0}}));
    // Both are loaded although swift is not completed: loading follows the child links whatever
    // has been bought, unlike the walk that applies steps.
    ASSERT_EQ(tree.AllTalents().size(), 2u);
    ASSERT_EQ(sprint.Parents().size(), 1u) << "the load tells every child its parents";
    EXPECT_EQ(sprint.Parents()[0], &swift);
}

TEST_F(Talents, EarnedPointsAreStoredUnderTheTreesTagAndAnnounced) {
    std::vector<std::pair<int, int>> updates;
    tree.OnPointsUpdated.AddListener(
        [&updates](int points, int used) { updates.emplace_back(points, used); });
    tree.SetPoints(4);
    tree.SetUsedPoints(3);
    EXPECT_EQ(tree.Points(), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("TalentTree/Points"), 4);
    // The listener gets the earned points first and the used ones second. Each setter announces
    // the pair as it then stands, so the first entry still has 0 used.
    EXPECT_EQ(updates, (std::vector<std::pair<int, int>>{{4, 0}, {4, 3}}));
    EXPECT_EQ(tree.RestPoints(), 1);
}

TEST_F(Talents, LoadingReadsThePointsAndWorksOutThoseSpentOnReachedTalents) {
    PlayerPrefs::SetInt("Swift/Points", 2);
    PlayerPrefs::SetInt("Sprint/Points", 1);
    // The price is per step, so swift's two steps cost 4 and sprint's one step costs 1. Sprint is
    // charged because swift is completed.
    swift.pointCost = 2;
    PlayerPrefs::SetInt("TalentTree/Points", 9);
    tree.OnEnable();
    EXPECT_EQ(swift.Points(), 2);
    EXPECT_EQ(tree.UsedPoints(), 2 * 2 + 1);
    EXPECT_EQ(tree.RestPoints(), 9 - 5);

    // Now 3 points are stored against 5 spent. The load raises the earned points to 5, so the rest
    // cannot become negative.
    PlayerPrefs::SetInt("TalentTree/Points", 3);
    tree.OnEnable();
    EXPECT_EQ(tree.Points(), 5) << "the earned points never read below the spent ones";
    EXPECT_EQ(PlayerPrefs::GetInt("TalentTree/Points"), 3) << "raised in memory only";
}

TEST_F(Talents, StoredStepsAreHeldBetweenNoneAndTheStepCount) {
    // One value above the range and one below: 7 is held to the step count of 2, and -3 to 0.
    for (const auto& [stored, taken] : {std::pair{7, 2}, std::pair{-3, 0}}) {
        PlayerPrefs::SetInt("Swift/Points", stored);
        // Clearing in each round makes sure the message found comes from this load.
        log().Clear();
        tree.OnEnable();
        EXPECT_EQ(swift.Points(), taken) << stored;
        EXPECT_TRUE(
            log().Contains("Swift/Points holds " + std::to_string(stored) + " steps of a talent of 2"))
            << log().Joined();
    }
}

TEST_F(Talents, SettingTheStepsStoresThemChecksAndAnnounces) {
    SignalLog signals(swift);
    swift.SetPoints(1);
    EXPECT_EQ(PlayerPrefs::GetInt("Swift/Points"), 1);
    // Swift has no parents, so it is available from the start. Each change sends availability
    // first, completion next and the count last.
    EXPECT_EQ(signals.names, (std::vector<std::string>{"Available", "UnCompleted", "1"}));
    swift.SetPoints(2);
    // Available is sent again although nothing about it changed, so a listener has to bear
    // repeated signals.
    EXPECT_EQ(signals.names,
              (std::vector<std::string>{"Available", "UnCompleted", "1", "Available", "Completed", "2"}));
    swift.InvokeUnAvailable();
    EXPECT_EQ(signals.names.back(), "UnAvailable") << "raised only when asked";
}

TEST_F(Talents, ATalentOfTwoParentsIsAvailableWhenEitherIsCompleted) {
    Talent left, right, child;
    Steps(left, "Left", 1);
    Steps(right, "Right", 1);
    Steps(child, "Child", 1);
    left.children.emplace_back(&child);
    right.children.emplace_back(&child);
    tree.attackTalents = {&left, &right};
    // The load is what links the child to both parents; before it, setting points on left would
    // not reach the child.
    tree.OnEnable();
    EXPECT_FALSE(child.IsAvailable());
    SignalLog signals(child);
    left.SetPoints(1);
    EXPECT_TRUE(child.IsAvailable());
    // No count follows, because the child's own points did not change. It has none of its one
    // step, hence UnCompleted.
    EXPECT_EQ(signals.names, (std::vector<std::string>{"Available", "UnCompleted"}));
    left.SetPoints(0);
    EXPECT_FALSE(child.IsAvailable());
    right.SetPoints(1);
    EXPECT_TRUE(child.IsAvailable());
}

TEST_F(Talents, ResettingTheOnlyCompletedParentLeavesTheChildUnCompletedOnly) {
    tree.OnEnable();
    swift.SetPoints(2);
    ASSERT_TRUE(sprint.IsAvailable());
    SignalLog signals(sprint);
    tree.Reset(swift);
    EXPECT_FALSE(sprint.IsAvailable());
    // IsAvailable has turned false without an UnAvailable signal, so a listener cannot rely on
    // that signal to learn of a parent's reset.
    EXPECT_EQ(signals.names, (std::vector<std::string>{"UnCompleted"}));
}

TEST_F(Talents, UpgradeBuysTheNextStepAndChargesItsCost) {
    Talent guard;
    Steps(guard, "Guard", 3, 2);
    tree.surviveTalents.emplace_back(&guard);
    PlayerPrefs::SetInt("Guard/Points", 2);
    PlayerPrefs::SetInt("TalentTree/Points", 10);
    tree.OnEnable();
    // Two steps at 2 points are spent out of 10, so the rest is 6 before the purchase and 4 after
    // it.
    const int rest = tree.RestPoints();
    std::vector<TalentStep*> bought;
    tree.OnTalentStepCompleted.AddListener([&bought](TalentStep* step) { bought.push_back(step); });
    SignalLog signals(guard);
    tree.Upgrade(guard);
    EXPECT_TRUE(guard.IsCompleted());
    // The step bought is the one at the index of the old count, 2. Signals carry addresses into
    // the steps vector, so the vector must not be resized while they are in use.
    EXPECT_EQ(bought, std::vector<TalentStep*>{&guard.steps[2]});
    EXPECT_EQ(tree.RestPoints(), rest - 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Guard/Points"), 3);
    EXPECT_EQ(signals.names, (std::vector<std::string>{"Available", "Completed", "3"}));
}

TEST_F(Talents, UpgradeOfACompletedTalentIsRefused) {
    tree.OnEnable();
    swift.SetPoints(2);
    // Read after the steps are set, so the later comparison shows only what the refused upgrade
    // did.
    const int used = tree.UsedPoints();
    int signals = 0;
    tree.OnTalentStepCompleted.AddListener([&signals](TalentStep*) { ++signals; });
    tree.Upgrade(swift);
    EXPECT_EQ(swift.Points(), 2);
    EXPECT_EQ(tree.UsedPoints(), used);
    EXPECT_EQ(signals, 0);
    EXPECT_TRUE(log().Contains("Talent Swift is completed: it has no step left to buy"));
}

TEST_F(Talents, ResetTakesBackEveryBoughtStepFromTheFirst) {
    Talent guard;
    Steps(guard, "Guard", 3, 2);
    tree.surviveTalents.emplace_back(&guard);
    PlayerPrefs::SetInt("Guard/Points", 3);
    PlayerPrefs::SetInt("TalentTree/Points", 10);
    tree.OnEnable();
    ASSERT_EQ(tree.UsedPoints(), 6);
    std::vector<TalentStep*> reset;
    tree.OnTalentStepReseted.AddListener([&reset](TalentStep* step) { reset.push_back(step); });
    tree.Reset(guard);
    // One signal per bought step, in buying order, and 3 steps at 2 points bring the used points
    // from 6 to 0.
    EXPECT_EQ(reset, (std::vector<TalentStep*>{&guard.steps[0], &guard.steps[1], &guard.steps[2]}));
    EXPECT_EQ(tree.UsedPoints(), 0);
    EXPECT_EQ(guard.Points(), 0);
    // The default of -1 tells a stored zero from a key that is absent.
    EXPECT_EQ(PlayerPrefs::GetInt("Guard/Points", -1), 0);
}

TEST_F(Talents, ResetAllResetsEveryReachedTalentAndReportsWhatWasSpent) {
    PlayerPrefs::SetInt("Swift/Points", 2);
    PlayerPrefs::SetInt("Sprint/Points", 1);
    PlayerPrefs::SetInt("TalentTree/Points", 5);
    tree.OnEnable();
    ASSERT_EQ(tree.UsedPoints(), 3);
    int reset = 0;
    tree.OnTalentStepReseted.AddListener([&reset](TalentStep*) { ++reset; });
    tree.ResetAll();
    // Two steps of swift and one of sprint. Sprint has to be reached even though resetting swift
    // takes away its availability.
    EXPECT_EQ(reset, 3) << "the completed talent's child is reset with it";
    EXPECT_EQ(swift.Points(), 0);
    EXPECT_EQ(sprint.Points(), 0);
    EXPECT_EQ(tree.UsedPoints(), 0);
    EXPECT_EQ(tree.Points(), 5) << "resetting charges and refunds nothing";
    const auto events = analytics().Named("reset_all_abilities");
    ASSERT_EQ(events.size(), 1u);
    // The event reports the 3 points spent before the reset, so the sum has to be taken before the
    // steps are cleared.
    EXPECT_EQ(events[0].IntParameter("used_count"), 3);
    EXPECT_TRUE(log().Contains("Send reset all abilities data"));
}

TEST_F(Talents, AResetProvidedSkillLeavesTheMicrobeAtOnceUnlessOtherProvidersSuffice) {
    tree.OnEnable();
    microbe->talentTree = &tree;
    // The frame passes before anything is bought, so the skill seen below can only have come from
    // the purchase itself.
    Step();
    // Completing swift makes sprint available before it is bought.
    swift.SetPoints(2);
    tree.Upgrade(sprint);
    ASSERT_EQ(microbe->availableSkills.size(), 1u) << "the bought step reached the living microbe";
    tree.Reset(sprint);
    EXPECT_TRUE(microbe->availableSkills.empty());

    auto item = std::make_shared<SkillProvider>();
    // The item names the same skill as sprint's step, so the skill now has two independent
    // providers and resetting the talent withdraws only one.
    item->skillData = &dash;
    microbe->ProvideSkill(item);
    tree.Upgrade(sprint);
    tree.Reset(sprint);
    ASSERT_EQ(microbe->availableSkills.size(), 1u) << "the item still provides it";
}

TEST_F(Talents, RandomSpendingTakesAStepPerSuccessfulDrawUpToThePoints) {
    foundationtest::ScriptedDraws draws;
    // The second draw skips a step without costing a point, so 3 points use 4 draws: swift's first
    // step, a skip, swift's second step, then sprint's only one.
    for (double u : {0.9, 0.1, 0.9, 0.9}) draws.Push(u);  // take, skip, take, take
    tree.ApplyByRandom(*microbe, 3);
    EXPECT_FLOAT_EQ(Speed(), 2.0f);
    EXPECT_EQ(microbe->availableSkills.size(), 1u) << "the child came after the parent's last step";
    EXPECT_EQ(draws.Pending(), 0u);
    EXPECT_EQ(swift.Points(), 0) << "nothing is bought";
}

TEST_F(Talents, RandomSpendingOfNothingAppliesNothingAndStopsWhenStepsRunOut) {
    // No draws are scripted yet: with no points to spend, the call is expected to leave the speed
    // alone.
    tree.ApplyByRandom(*microbe, 0);
    EXPECT_FLOAT_EQ(Speed(), 1.0f);
    foundationtest::ScriptedDraws draws;
    // Three draws match the three steps of the branch. The walk ends there with 7 of the 10 points
    // unspent.
    for (int i = 0; i < 3; ++i) draws.Push(0.9);
    tree.ApplyByRandom(*microbe, 10);
    EXPECT_FLOAT_EQ(Speed(), 2.0f);
    EXPECT_EQ(draws.Pending(), 0u);
}

TEST_F(Talents, RandomSpendingAppliesAChildOfTwoParentsOncePerParent) {
    Talent left, right, child;
    Steps(left, "Left", 1);
    Steps(right, "Right", 1);
    child.tag = "Child";
    TalentStep step;
    step.parameterChangers.push_back(SpeedChanger(0.25f));
    child.steps = {step};
    left.children.emplace_back(&child);
    right.children.emplace_back(&child);
    // Without this, swift would join the walk, take draws and add its own speed.
    tree.movingTalents.clear();
    tree.attackTalents = {&left, &right};
    tree.OnEnable();
    foundationtest::ScriptedDraws draws;
    // One draw each for left and right, and two for the child, which is queued by each parent. Its
    // 0.25 counts twice, giving 1.5.
    for (int i = 0; i < 4; ++i) draws.Push(0.9);
    tree.ApplyByRandom(*microbe, 10);
    EXPECT_FLOAT_EQ(Speed(), 1.5f);
}

TEST_F(Talents, ATalentWithoutStepsIsLoggedByTag) {
    Talent empty;
    empty.tag = "Hollow";
    tree.attackTalents.emplace_back(&empty);
    tree.OnEnable();
    EXPECT_TRUE(log().Contains("Talent Hollow has no steps")) << log().Joined();
}

TEST_F(Talents, ALinkThatClosesALoopIsLoggedAndLeftOut) {
    // Talents without steps count as completed, so every walk and climb would go round.
    Talent a, b, c;
    a.tag = "A";
    b.tag = "B";
    c.tag = "C";
    a.children.emplace_back(&b);
    b.children.emplace_back(&c);
    c.children.emplace_back(&b);
    c.children.emplace_back(&a);
    // This replaces swift, so the walks below meet only the three linked talents.
    tree.movingTalents = {&a};
    tree.OnEnable();
    EXPECT_TRUE(log().Contains("Talent C lists B as a child, which closes a loop: the link is left out"))
        << log().Joined();
    EXPECT_TRUE(log().Contains("Talent C lists A as a child, which closes a loop"));
    // The load edits the children list itself: both links back, to B and to A, are gone, while A
    // to B and B to C remain.
    EXPECT_TRUE(c.children.empty());
    ASSERT_EQ(b.Parents().size(), 1u);
    EXPECT_EQ(b.Parents()[0], &a);
    EXPECT_TRUE(a.Parents().empty());
    // A has no steps and so counts as completed, which opens B, and B opens C in the same way.
    EXPECT_TRUE(b.IsAvailable());
    EXPECT_TRUE(c.IsCompletedAndAvailable());

    int reached = 0;
    tree.Apply(*microbe);
    tree.OnTalentStepReseted.AddListener([&reached](TalentStep*) { ++reached; });
    tree.ResetAll();
    tree.ApplyByRandom(*microbe, 5);  // the queue runs dry
    // There are no steps to reset, so the count stays 0. The main point is that each of the three
    // walks comes to an end.
    EXPECT_EQ(reached, 0);
}

TEST_F(Talents, AchievementTalentsKeepTheirStepsButTakeNoPartInTheWalks) {
    Talent medal;
    medal.tag = "Medal";
    TalentStep step;
    step.parameterChangers.push_back(SpeedChanger(1.0f));
    medal.steps = {step};
    tree.achieveTalents.emplace_back(&medal);
    PlayerPrefs::SetInt("Medal/Points", 1);
    tree.OnEnable();
    EXPECT_EQ(medal.Points(), 1);
    EXPECT_EQ(tree.AllTalents().size(), 3u) << "loaded with the tree";
    EXPECT_EQ(tree.UsedPoints(), 0);
    tree.Apply(*microbe);
    // Had the medal been walked, its bought step would have made this 2.0.
    EXPECT_FLOAT_EQ(Speed(), 1.0f);
    tree.ResetAll();
    EXPECT_EQ(medal.Points(), 1);
}

TEST_F(Talents, ParameterProgressionsShowWhatIsBoughtAndWhatTheNextStepAdds) {
    Talent mixed;
    mixed.tag = "Mixed";
    MicrobeTaggedParameterChanger recharge;
    recharge.tags = {"RechargingTime"};
    recharge.valueMultiplier = -0.1f;
    TalentStep first, second;
    first.parameterChangers = {SpeedChanger(0.2f)};
    second.parameterChangers = {SpeedChanger(0.3f)};
    second.taggedParameterChangers = {recharge};
    mixed.steps = {first, second};
    tree.attackTalents.emplace_back(&mixed);
    tree.OnEnable();

    auto rows = mixed.ParameterProgressions();
    // The rows cover the changes of all steps, bought or not, so the recharge row is there
    // although only the second step brings it.
    ASSERT_EQ(rows.size(), 2u) << "one row per kind of change";
    EXPECT_FLOAT_EQ(rows[0].value, 0.0f);
    EXPECT_FLOAT_EQ(rows[0].progression, 0.2f);
    EXPECT_FLOAT_EQ(rows[1].value, 0.0f);
    // The next step is the first one, which does not touch recharging, so that row promises
    // nothing yet.
    EXPECT_FLOAT_EQ(rows[1].progression, 0.0f);

    mixed.SetPoints(1);
    rows = mixed.ParameterProgressions();
    // Value sums the bought steps and progression is what the next one adds: 0.2 and 0.3 now, then
    // 0.5 and 0 when no step is left.
    EXPECT_FLOAT_EQ(rows[0].value, 0.2f);
    EXPECT_FLOAT_EQ(rows[0].progression, 0.3f);
    EXPECT_FLOAT_EQ(rows[1].progression, -0.1f);

    mixed.SetPoints(2);
    rows = mixed.ParameterProgressions();
    EXPECT_FLOAT_EQ(rows[0].value, 0.5f);
    EXPECT_FLOAT_EQ(rows[0].progression, 0.0f);
    EXPECT_FLOAT_EQ(rows[1].value, -0.1f);
    EXPECT_FLOAT_EQ(rows[1].progression, 0.0f);
}

TEST_F(Talents, AChildStopsListeningToItsParentsWhenUnloaded) {
    tree.OnEnable();
    // A second load must not add a second listener, or the child would answer each parent signal
    // twice.
    tree.OnEnable();
    ASSERT_EQ(sprint.Parents().size(), 1u) << "a parent is taken once";
    EXPECT_EQ(swift.OnCompleted.GetListenerCount(), 1u);
    EXPECT_EQ(swift.OnUnCompleted.GetListenerCount(), 1u);
    sprint.OnDisable();
    EXPECT_TRUE(sprint.Parents().empty());
    EXPECT_EQ(swift.OnCompleted.GetListenerCount(), 0u);
    EXPECT_EQ(swift.OnUnCompleted.GetListenerCount(), 0u);
    {
        Talent brief;
        Steps(brief, "Brief", 1);
        // Linked by hand and not part of the tree, so only the end of the scope can remove its
        // listener.
        brief.AddParent(swift);
        EXPECT_EQ(swift.OnCompleted.GetListenerCount(), 1u);
    }
    EXPECT_EQ(swift.OnCompleted.GetListenerCount(), 0u) << "a talent that goes stops listening";
}

TEST_F(Talents, TheLevelEventCountsEachBranchOnceAndLogs) {
    Talent guard;
    Steps(guard, "Guard", 2, 3);
    tree.surviveTalents.emplace_back(&guard);
    tree.attackTalents.emplace_back(&sprint);  // reached from attack first, and again from moving
    PlayerPrefs::SetInt("Swift/Points", 2);
    PlayerPrefs::SetInt("Sprint/Points", 1);
    PlayerPrefs::SetInt("Guard/Points", 1);
    tree.OnEnable();
    tree.SendLevelAnalyticsEvent(4);

    const auto events = analytics().Named("level_abilities");
    ASSERT_EQ(events.size(), 1u);
    const engine::AnalyticsEvent& event = events[0];
    EXPECT_EQ(event.kind, engine::AnalyticsEvent::Kind::Custom);
    EXPECT_EQ(event.IntParameter("level_id"), 4);
    // Each part is steps times cost: swift 2 at 1, sprint 1 at 1 and guard 1 at 3. Sprint is
    // counted once although two branches lead to it.
    EXPECT_EQ(event.IntParameter("used_points"), 2 + 1 + 3);
    EXPECT_EQ(event.IntParameter("attack_points"), 1);
    EXPECT_EQ(event.IntParameter("moving_points"), 2) << "sprint counts in the attack branch only";
    EXPECT_EQ(event.IntParameter("survive_points"), 3);
    EXPECT_TRUE(log().Contains("Send level completing data about abilities"));
}

TEST_F(Talents, TheApplierGivesTheTreeToItsMicrobeOnItsFirstFrame) {
    PlayerPrefs::SetInt("Swift/Points", 1);
    tree.OnEnable();
    auto& applier = Make("Applier").AddComponent<TalentTreeApplier>();
    applier.microbe = microbe;
    applier.talentTree = &tree;
    // Setting the applier's fields changes nothing yet; the tree is applied when the frame runs.
    EXPECT_FLOAT_EQ(Speed(), 1.0f);
    Step();
    EXPECT_FLOAT_EQ(Speed(), 1.5f);
    Step();
    // A second application would add swift's step again and give 2.0.
    EXPECT_FLOAT_EQ(Speed(), 1.5f) << "once";
}

}  // namespace
