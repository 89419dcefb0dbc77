/*
 * Follows a skill from its providers to the end of its effect. Providers make it available once
 * there are enough of them, ApplySkill puts it on a slot of the microbe, and firing the slot, or
 * another trigger the data names, starts it. While it is active, the actions bound to its data
 * change the microbe's parameters; this is taken back when its time runs out, it is unapplied, or
 * the microbe is switched off. The tests read the multipliers and a record of events to see that a
 * change is made once and undone once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "microbe/influence.h"
#include "microbe/skill.h"
#include "tests/microbe/microbe_fixture.h"

namespace {

using microbetest::MicrobeTest;
using Zorv::Microbes::Microbe;
using Zorv::Microbes::Items::Item;

class Skills : public MicrobeTest {
protected:
    void SetUp() override {
        MakeData(dash, SkillActivationAction::Controller, {"Dash"});
        MakeData(shield, SkillActivationAction::Controller, {"Shield"});
        Step();
    }
    // The microbe goes while the record its actions write to still lives.
    void TearDown() override {
        engine::Destroy(microbe.gameObject());
        Step();
    }
    // With these times a wait of 4.9 seconds ends inside the active time and 5.1 just after it.
    static void MakeData(SkillData& data, SkillActivationAction activation, std::vector<std::string> tags) {
        data.activationAction = activation;
        data.activeTime = 5.0f;
        data.rechargingTime = 10.0f;
        data.tags = std::move(tags);
    }
    // The microbe's own action for the data: +0.5 speed while the skill is active.
    void SpeedAction(SkillData& data, float v = 0.5f) {
        // The action is tied to its skill by a pointer to the data, so it may be added before or
        // after the skill is applied. With v = 0.5 the speed multiplier goes from 1 to 1.5.
        auto action = std::make_shared<SkillAction>();
        action->skill = &data;
        action->parameterChangers = {Changer(MicrobeParameter::Speed, v)};
        action->OnActivate.AddListener([this](Skill*) { events.push_back("Activate"); });
        action->OnDeactivate.AddListener([this](Skill*) { events.push_back("Deactivate"); });
        microbe.skillActions.push_back(action);
    }
    std::shared_ptr<SkillProvider> Provide(SkillData& data) {
        auto provider = std::make_shared<SkillProvider>();
        provider->skillData = &data;
        provider->Provide(microbe);
        return provider;
    }
    // One provider must be enough here, since back() is taken to be the skill that this call has
    // just made available.
    std::shared_ptr<Skill> ProvideAndApply(SkillData& data, int slot) {
        Provide(data);
        auto skill = microbe.availableSkills.back();
        microbe.ApplySkill(skill, slot);
        return skill;
    }
    bool IsApplied(const std::shared_ptr<Skill>& skill) const {
        return std::find(microbe.appliedSkills.begin(), microbe.appliedSkills.end(), skill) !=
               microbe.appliedSkills.end();
    }

    Microbe& microbe = MakeMicrobe("Microbe", {.physics = true});
    SkillData dash;
    SkillData shield;
    std::vector<std::string> events;
};

// The second provider makes the skill available, and taking it away leaves 1 of 2, so the skill
// goes and is unapplied although one provider remains. The last provider then empties
// providedSkills but announces nothing, since the skill was already unavailable.
TEST_F(Skills, ASkillBecomesAvailableWithEnoughProvidersAndLeavesWithThem) {
    dash.requiredProviders = 2;
    std::vector<std::string> announced;
    microbe.OnSkillProvide.AddListener([&](Skill*) { announced.push_back("Provide"); });
    microbe.OnSkillUnProvide.AddListener([&](Skill*) { announced.push_back("UnProvide"); });
    auto first = Provide(dash);
    EXPECT_EQ(microbe.providedSkills.size(), 1u);
    EXPECT_TRUE(microbe.availableSkills.empty()) << "one of two providers";
    auto second = Provide(dash);
    ASSERT_EQ(microbe.availableSkills.size(), 1u);
    auto skill = microbe.availableSkills[0];
    microbe.ApplySkill(skill, 0);
    second->UnProvide(microbe);
    EXPECT_TRUE(microbe.availableSkills.empty());
    EXPECT_FALSE(IsApplied(skill)) << "losing a needed provider unapplies the skill";
    EXPECT_EQ(microbe.providedSkills.size(), 1u) << "still provided once";
    first->UnProvide(microbe);
    EXPECT_TRUE(microbe.providedSkills.empty());
    EXPECT_EQ(announced, (std::vector<std::string>{"Provide", "UnProvide"}));
}

TEST_F(Skills, ItemsProvideTheirSkillsWhileAttached) {
    // Each attached booster builds its own provider for the same data, so two boosters count as
    // two providers.
    dash.requiredProviders = 2;
    engine::Template booster("Booster", [this](engine::GameObject& root) {
        auto provider = std::make_shared<SkillProvider>();
        provider->skillData = &dash;
        root.AddComponent<Item>().skillProviders.push_back(provider);
    });
    Attach(microbe, booster, 0);
    EXPECT_TRUE(microbe.availableSkills.empty());
    Item& second = Attach(microbe, booster, 1);
    ASSERT_EQ(microbe.availableSkills.size(), 1u) << "available once the second item is attached";
    microbe.ApplySkill(microbe.availableSkills[0], 1);
    second.Clear();
    EXPECT_TRUE(microbe.availableSkills.empty());
    EXPECT_TRUE(microbe.appliedSkills.empty());
}

TEST_F(Skills, ApplyingToAnOccupiedSlotUnappliesTheSkillThere) {
    auto a = ProvideAndApply(dash, 1);
    auto b = ProvideAndApply(shield, 1);
    EXPECT_FALSE(IsApplied(a));
    EXPECT_TRUE(IsApplied(b));
    EXPECT_EQ(b->controlActionID, 1);
    // Added so that the old skill would leave an entry if slot 1 still fired it; the shield has no
    // action and records nothing.
    SpeedAction(dash);
    microbe.DoActionControl(1);
    EXPECT_TRUE(events.empty()) << "the slot no longer fires the old skill";
}

TEST_F(Skills, ApplyingTwiceIsApplyingOnce) {
    auto a = ProvideAndApply(dash, 0);
    microbe.ApplySkill(a, 0);
    EXPECT_EQ(microbe.appliedSkills.size(), 1u);
    EXPECT_EQ(microbe.actionControls[0].OnActivate.GetListenerCount(), 1u);
}

// The skill counts as applied even though no slot 7 exists; it just has nothing to fire it.
TEST_F(Skills, AnOutOfRangeSlotDoesNothing) {
    auto a = ProvideAndApply(dash, 7);
    SpeedAction(dash);
    microbe.DoActionControl(7);
    microbe.DoActionControl(-1);
    EXPECT_TRUE(IsApplied(a));
    EXPECT_TRUE(events.empty());
}

// Resizing drops the links from slots to skills, so each skill is unapplied as well and must be
// applied again before it fires.
TEST_F(Skills, NewSlotsTakeEverySkillOffItsOldOne) {
    auto a = ProvideAndApply(dash, 3);
    SpeedAction(dash);
    microbe.ResetActionControls(6);
    EXPECT_FALSE(IsApplied(a));
    ASSERT_EQ(microbe.actionControls.size(), 6u);
    for (const auto& slot : microbe.actionControls) EXPECT_EQ(slot.OnActivate.GetListenerCount(), 0u);
    microbe.ApplySkill(a, 5);
    microbe.DoActionControl(5);
    EXPECT_EQ(events, (std::vector<std::string>{"Activate"})) << "a slot past the first four fires";
}

TEST_F(Skills, FewerSlotsLeaveASkillAppliedOnTooHighASlotHarmless) {
    microbe.ResetActionControls(1);
    auto a = ProvideAndApply(dash, 2);
    EXPECT_TRUE(IsApplied(a));
    microbe.UnApplySkill(a, 2);
    EXPECT_FALSE(IsApplied(a));
    EXPECT_EQ(microbe.actionControls[0].OnActivate.GetListenerCount(), 0u);
}

TEST_F(Skills, ATimedSkillRunsItsActionsForItsActiveTime) {
    SpeedAction(dash);
    ProvideAndApply(dash, 0);
    microbe.DoActionControl(0);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.5f);
    EXPECT_EQ(events, std::vector<std::string>{"Activate"});
    StepSeconds(4.9f);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.5f);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"Activate", "Deactivate"}));
    EXPECT_TRUE(microbe.activeSkills.empty());
}

// The second call comes at 2 seconds. If it added the action again the multiplier would be higher,
// and if it restarted the time the skill would run to 7 seconds; at 5.1 it is over.
TEST_F(Skills, ActivatingWhileActiveRunsTheActionsOnce) {
    SpeedAction(dash);
    ProvideAndApply(dash, 0);
    microbe.DoActionControl(0);
    StepSeconds(2.0f);
    microbe.DoActionControl(0);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.5f);
    StepSeconds(3.1f);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.0f) << "the first activation's time still ends it";
}

// At 5.1 seconds the active time is over but the recharge of 10 is not, and the skill still
// starts.
TEST_F(Skills, TheSkillItselfDoesNotEnforceItsRecharge) {
    SpeedAction(dash);
    ProvideAndApply(dash, 0);
    microbe.DoActionControl(0);
    StepSeconds(5.1f);
    microbe.DoActionControl(0);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.5f) << "callers enforce the recharge";
}

// A multiplier of 0.5 adds half: 5 * 1.5 = 7.5 for the dash. The shield lacks the Dash tag and
// keeps 5. At 5.2 seconds the shield's change of 1 is gone and the dash's 0.5 is left; at 7.7 both
// are over.
TEST_F(Skills, ATaggedMultiplierLengthensOnlyTheSkillsCarryingItsTags) {
    SpeedAction(dash);
    SpeedAction(shield, 1.0f);
    ProvideAndApply(dash, 0);
    ProvideAndApply(shield, 1);
    MicrobeTaggedParameterChanger longer;
    longer.tags = {"Dash", "ActiveTime"};
    longer.valueMultiplier = 0.5f;
    longer.Do(microbe);
    EXPECT_FLOAT_EQ(microbe.appliedSkills[0]->activeTime.Value(), 7.5f);
    EXPECT_FLOAT_EQ(microbe.appliedSkills[1]->activeTime.Value(), 5.0f);
    microbe.DoActionControl(0);
    microbe.DoActionControl(1);
    StepSeconds(5.2f);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.5f) << "the shield ended, the dash goes on";
    StepSeconds(2.5f);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.0f);
}

// A multiplier of 1 doubles the recharge, 10 to 20, while the skill is applied. Once unapplied,
// its parameters no longer follow the owner's multipliers and return to their base.
TEST_F(Skills, UnapplyingTakesBackTheTimeParameters) {
    auto skill = ProvideAndApply(dash, 0);
    microbe.GetComponent<TAPOwner>()->AddMultiplier(1.0f, {"RechargingTime"});
    EXPECT_FLOAT_EQ(skill->rechargingTime.Value(), 20.0f);
    microbe.UnApplySkill(skill, 0);
    EXPECT_FLOAT_EQ(skill->rechargingTime.Value(), 10.0f);
    EXPECT_EQ(microbe.actionControls[0].OnActivate.GetListenerCount(), 0u);
}

// The 6 seconds go past the moment the timer would have ended the skill. Taking the change back
// again then would push the multiplier below 1.
TEST_F(Skills, UnapplyingAnActiveSkillEndsWhatItApplied) {
    SpeedAction(dash);
    auto skill = ProvideAndApply(dash, 0);
    microbe.DoActionControl(0);
    microbe.UnApplySkill(skill, 0);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.0f) << "its actions were taken back at once";
    StepSeconds(6.0f);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.0f) << "and not a second time when its time ran out";
    EXPECT_EQ(events, (std::vector<std::string>{"Activate", "Deactivate"}));
}

// The slot keeps its skill through the switch-off, so the skill can be fired again without being
// applied. Its second run gets the full 5 seconds, checked at 2 and 5.1.
TEST_F(Skills, SwitchingTheMicrobeOffEndsItsTimedSkills) {
    SpeedAction(dash);
    ProvideAndApply(dash, 0);
    microbe.DoActionControl(0);
    microbe.gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.0f);
    EXPECT_TRUE(microbe.activeSkills.empty());
    microbe.gameObject().SetActive(true);
    microbe.DoActionControl(0);
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.5f);
    StepSeconds(3.1f);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.0f);
}

TEST_F(Skills, ADeadMicrobeSwitchedOffWithoutRemovalEndsItsTimedSkillsToo) {
    SpeedAction(dash);
    ProvideAndApply(dash, 0);
    // Keeps the dead microbe in the scene, so it can be switched off and revived.
    microbe.SetEnableDestroy(false);
    microbe.DoActionControl(0);
    Health(microbe).Damage(1000.0f);
    ASSERT_FALSE(microbe.IsAlive());
    microbe.gameObject().SetActive(false);
    Step();
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.0f) << "the skill ended with the switch-off";
    EXPECT_TRUE(microbe.activeSkills.empty());

    microbe.gameObject().SetActive(true);
    microbe.Revive();
    Health(microbe).ResetInjurable();
    // Longer than the active time, so a timer left from before would have run out by now.
    StepSeconds(6.0f);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.0f) << "nothing of the old run comes back";
    microbe.DoActionControl(0);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.5f) << "the revived microbe can fire it again";
    StepSeconds(5.1f);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.0f);
}

// The first run starts at 0 and would end at 5; the second starts at 3 and ends at 8. The check at
// 6 seconds would fail if the old timer still counted, and the one at 8.1 sees the proper end.
TEST_F(Skills, AReactivationAfterADisableIsNotCutShortByTheOldTimer) {
    SpeedAction(dash);
    ProvideAndApply(dash, 0);
    microbe.DoActionControl(0);
    StepSeconds(3.0f);
    microbe.SetEnabled(false);
    microbe.SetEnabled(true);
    microbe.DoActionControl(0);
    StepSeconds(3.0f);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.5f)
        << "the first activation's timer belongs to an ended run";
    StepSeconds(2.1f);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.0f);
}

TEST_F(Skills, ADisabledMicrobeActivatesNothing) {
    SpeedAction(dash);
    ProvideAndApply(dash, 0);
    microbe.SetEnabled(false);
    microbe.DoActionControl(0);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.0f);
}

// The skill comes from a provider of the microbe's own, and the item adds just an action to it.
// Clearing the item ends that action while the skill is still active, and the later wait shows
// that the skill's end does not take the damage back a second time.
TEST_F(Skills, AnItemsActionRunsWithTheSkillAndLeavesWithTheItem) {
    engine::Template booster("Booster", [this](engine::GameObject& root) {
        auto& item = root.AddComponent<Item>();
        auto action = std::make_shared<SkillAction>();
        action->skill = &dash;
        action->parameterChangers = {Changer(MicrobeParameter::Damage, 1.0f)};
        item.skillActions.push_back(action);
    });
    Item& item = Attach(microbe, booster, 0);
    Provide(dash);
    microbe.ApplySkill(microbe.availableSkills[0], 0);
    microbe.DoActionControl(0);
    EXPECT_FLOAT_EQ(microbe.DamageMultiplier(), 2.0f);
    item.Clear();
    EXPECT_FLOAT_EQ(microbe.DamageMultiplier(), 1.0f) << "the item's action ended with it";
    StepSeconds(6.0f);
    EXPECT_FLOAT_EQ(microbe.DamageMultiplier(), 1.0f);
}

// Slot -1 is no real slot: applying the skill is what starts it. The wait of 20 seconds is four
// times the active time, which does not end it.
TEST_F(Skills, APermanentSkillIsActiveExactlyWhileApplied) {
    dash.activationAction = SkillActivationAction::Permanent;
    SpeedAction(dash);
    auto skill = ProvideAndApply(dash, -1);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.5f);
    StepSeconds(20.0f);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.5f);
    microbe.UnApplySkill(skill, -1);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.0f);
    EXPECT_TRUE(microbe.permanentlyActiveSkills.empty());
}

// A quarter of 100 is 25. The three hits leave 30, 24 and 23; at 23 a second activation would
// raise the multiplier above 1.5.
TEST_F(Skills, ALowHPSkillIsActiveWhileHPIsBelowAQuarter) {
    dash.activationAction = SkillActivationAction::LowHP;
    SpeedAction(dash);
    ProvideAndApply(dash, -1);
    Health(microbe).Damage(70.0f);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.0f) << "30 of 100 is not low";
    Health(microbe).Damage(6.0f);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.5f) << "24 of 100 is low";
    Health(microbe).Damage(1.0f);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.5f) << "already active: no second activation";
    Health(microbe).Health(25.0f);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.0f) << "25 of 100 ends it";
}

TEST_F(Skills, UnapplyingAnActiveLowHPSkillEndsIt) {
    dash.activationAction = SkillActivationAction::LowHP;
    SpeedAction(dash);
    auto skill = ProvideAndApply(dash, -1);
    Health(microbe).Damage(90.0f);
    ASSERT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.5f);
    microbe.UnApplySkill(skill, -1);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.0f);
    // No listener may stay behind, or later damage could start the unapplied skill again.
    EXPECT_EQ(Health(microbe).OnHPChanged.GetListenerCount(), 0u);
}

TEST_F(Skills, AJerkSkillFiresOnTheMotionsJerk) {
    dash.activationAction = SkillActivationAction::Jerk;
    SpeedAction(dash);
    auto skill = ProvideAndApply(dash, -1);
    microbe.motion->Jerk(1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"Activate"});
    microbe.UnApplySkill(skill, -1);
    EXPECT_EQ(microbe.motion->OnJerk.GetListenerCount(), 0u);
}

// The first activation is made before the microbe is the player's and must leave no effect. The
// wait of 5.1 seconds lets it end, since a skill that is still active ignores a further call.
TEST_F(Skills, AnInfluenceSkillOfThePlayerShowsAStatusIconForItsActiveTime) {
    dash.isInfluence = true;
    ProvideAndApply(dash, 0);
    microbe.DoActionControl(0);
    EXPECT_EQ(microbe.GetComponent<Zorv::Mechanics::Influences::MicrobeInfluence>(), nullptr)
        << "only the player's microbe shows icons";
    microbe.isPlayer = true;
    StepSeconds(5.1f);
    microbe.DoActionControl(0);
    auto* icon = microbe.GetComponent<Zorv::Mechanics::Influences::MicrobeInfluence>();
    ASSERT_NE(icon, nullptr);
    auto data = std::dynamic_pointer_cast<Zorv::Mechanics::Influences::MicrobeInfluenceData>(icon->Data());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->parameter, Zorv::Mechanics::Influences::MicrobeInfluenceParameter::Abstract);
    EXPECT_EQ(data->mode, Zorv::Mechanics::Influences::InfluenceMode::Permanent);
    EXPECT_TRUE(data->isGood);
    EXPECT_FLOAT_EQ(icon->time, 5.0f);
    ASSERT_EQ(data->keys.size(), 1u);
    EXPECT_EQ(data->keys[0].Get(), &dash);
    StepSeconds(4.8f);
    EXPECT_NE(microbe.GetComponent<Zorv::Mechanics::Influences::MicrobeInfluence>(), nullptr)
        << "the icon stays while the skill is active";
    StepSeconds(0.3f);
    EXPECT_EQ(microbe.GetComponent<Zorv::Mechanics::Influences::MicrobeInfluence>(), nullptr)
        << "the icon ends with the skill's active time";
}

// The effect must register once and not on each frame of the 4.9 seconds, and unregister once
// after its 5 seconds.
TEST_F(Skills, AnInfluenceSkillsStatusEffectIsAnnouncedOnceAndTakenBackAtItsEnd) {
    dash.isInfluence = true;
    microbe.isPlayer = true;
    ProvideAndApply(dash, 0);
    int shown = 0;
    int ended = 0;
    microbe.OnInfluenceRegistered.AddListener([&shown](auto*) { ++shown; });
    microbe.OnInfluenceUnRegistered.AddListener([&ended](auto*) { ++ended; });
    microbe.DoActionControl(0);
    StepSeconds(4.9f);
    EXPECT_EQ(shown, 1) << "the player's HUD makes its icon from this";
    EXPECT_EQ(ended, 0);
    StepSeconds(0.3f);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(microbe.Influences().empty());
    // Both listeners refer to local counters, and TearDown destroys the microbe after these are
    // gone.
    microbe.OnInfluenceRegistered.RemoveAllListeners();
    microbe.OnInfluenceUnRegistered.RemoveAllListeners();
}

}  // namespace
