#include <gtest/gtest.h>

#include <memory>

#include "customisation/talent_tree.h"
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

}  // namespace
