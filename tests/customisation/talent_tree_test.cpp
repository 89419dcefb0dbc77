#include <gtest/gtest.h>

#include <memory>

#include "customisation/talent_tree.h"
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
using Zorv::Microbes::Microbe;

// A branch of two talents: "Swift" of two speed steps unlocks "Sprint", whose one step
// provides a skill.
class Talents : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        engine::GameObject& object = Make("Cell");
        object.AddComponent<TAPOwner>();
        object.AddComponent<Zorv::Mechanics::Injurable>();
        auto& motion = object.AddComponent<MicrobeMotion>();
        microbe = &object.AddComponent<Microbe>();
        microbe->motion = &motion;
        for (int i = 0; i < 2; ++i) {
            TalentStep step;
            MicrobeParameterChanger changer;
            changer.parameter = MicrobeParameter::Speed;
            changer.valueMultiplier = 0.5f;
            step.parameterChangers.push_back(changer);
            swift.steps.push_back(step);
        }
        TalentStep skillStep;
        TalentSkillData data;
        data.skillData = &dash;
        data.skillMode = TalentSkillMode::Provide;
        skillStep.skills.push_back(data);
        sprint.steps.push_back(skillStep);
        swift.children.emplace_back(&sprint);
        tree.movingTalents.emplace_back(&swift);
    }
    float Speed() const { return microbe->SpeedMultiplier(); }

    Microbe* microbe = nullptr;
    SkillData dash;
    Talent swift, sprint;
    TalentTree tree;
};

TEST_F(Talents, ApplyGivesTheBoughtStepsOfReachedTalentsAndUnApplyTakesThemBack) {
    swift.points = 1;
    sprint.points = 1;
    tree.Apply(*microbe);
    EXPECT_FLOAT_EQ(Speed(), 1.5f);
    EXPECT_TRUE(microbe->availableSkills.empty()) << "an incomplete talent does not unlock its children";
    tree.UnApply(*microbe);
    EXPECT_FLOAT_EQ(Speed(), 1.0f);

    swift.points = 2;
    tree.Apply(*microbe);
    EXPECT_FLOAT_EQ(Speed(), 2.0f);
    ASSERT_EQ(microbe->availableSkills.size(), 1u) << "the completed talent's child is reached";
    tree.UnApply(*microbe);
    EXPECT_FLOAT_EQ(Speed(), 1.0f);
    EXPECT_TRUE(microbe->availableSkills.empty()) << "the provider given is the one taken back";
}

TEST_F(Talents, RandomSpendingTakesAStepPerSuccessfulDrawUpToThePoints) {
    foundationtest::ScriptedDraws draws;
    for (double u : {0.9, 0.1, 0.9, 0.9}) draws.Push(u);  // take, skip, take, take
    tree.ApplyByRandom(*microbe, 3);
    EXPECT_FLOAT_EQ(Speed(), 2.0f);
    EXPECT_EQ(microbe->availableSkills.size(), 1u) << "the child came after the parent's last step";
    EXPECT_EQ(draws.Pending(), 0u);
}

TEST_F(Talents, RandomSpendingOfNothingAppliesNothingAndStopsWhenStepsRunOut) {
    tree.ApplyByRandom(*microbe, 0);
    EXPECT_FLOAT_EQ(Speed(), 1.0f);
    foundationtest::ScriptedDraws draws;
    for (int i = 0; i < 3; ++i) draws.Push(0.9);
    tree.ApplyByRandom(*microbe, 10);
    EXPECT_FLOAT_EQ(Speed(), 2.0f);
    EXPECT_EQ(draws.Pending(), 0u);
}

TEST_F(Talents, EarnedPointsAreStoredUnderTheTreesTagAndAnnounced) {
    std::vector<std::pair<int, int>> updates;
    tree.OnPointsUpdated.AddListener(
        [&updates](int points, int used) { updates.emplace_back(points, used); });
    tree.SetPoints(4);
    EXPECT_EQ(tree.Points(), 4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TalentTree/Points"), 4);
    EXPECT_EQ(updates, (std::vector<std::pair<int, int>>{{4, 0}}));
}

TEST_F(Talents, LoadingReadsThePointsAndWorksOutThoseSpentOnReachedTalents) {
    tree.OnEnable();
    EXPECT_EQ(tree.Points(), 1) << "a new tree has one point";
    EXPECT_EQ(tree.UsedPoints(), 0);

    swift.points = 2;
    swift.pointCost = 2;
    sprint.points = 1;
    engine::PlayerPrefs::SetInt("TalentTree/Points", 9);
    tree.OnEnable();
    EXPECT_EQ(tree.UsedPoints(), 2 * 2 + 1);
    EXPECT_EQ(tree.RestPoints(), 9 - 5);

    engine::PlayerPrefs::SetInt("TalentTree/Points", 3);
    tree.OnEnable();
    EXPECT_EQ(tree.Points(), 5) << "the earned points never read below the spent ones";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TalentTree/Points"), 3) << "raised in memory only";
}

TEST_F(Talents, TheLevelEventCountsEachBranchOnceAndLogs) {
    Talent guard;
    guard.steps.resize(2);
    guard.points = 1;
    guard.pointCost = 3;
    tree.surviveTalents.emplace_back(&guard);
    tree.attackTalents.emplace_back(&sprint);  // reached from attack first, and again from moving
    swift.points = 2;
    sprint.points = 1;
    tree.OnEnable();
    tree.SendLevelAnalyticsEvent(4);

    const auto events = analytics().Named("level_abilities");
    ASSERT_EQ(events.size(), 1u);
    const engine::AnalyticsEvent& event = events[0];
    EXPECT_EQ(event.kind, engine::AnalyticsEvent::Kind::Custom);
    EXPECT_EQ(event.IntParameter("level_id"), 4);
    EXPECT_EQ(event.IntParameter("used_points"), 2 + 1 + 3);
    EXPECT_EQ(event.IntParameter("attack_points"), 1);
    EXPECT_EQ(event.IntParameter("moving_points"), 2) << "sprint counts in the attack branch only";
    EXPECT_EQ(event.IntParameter("survive_points"), 3);
    EXPECT_TRUE(log().Contains("Send level completing data about abilities"));
}

}  // namespace
