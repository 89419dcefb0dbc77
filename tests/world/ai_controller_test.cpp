/*
 * Runs an AI microbe's brain against staged rivals and checks what it fears, hunts, steers toward
 * and activates. Detection adds an enemy to the brain, Decide weighs it into dangers and an active
 * point, and the following Step turns those into a steering direction and fires the point if it
 * can. The brain exists only once the microbe has been started and dressed, so tests set the
 * personality values before Dress and report enemies after it. BrainSkills adds skills and follows
 * the ten-second rhythm at which they are tried.
 */
#include "world/ai_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/time/time.h"
#include "microbe/injurable.h"
#include "microbe/item_point.h"
#include "microbe/microbe.h"
#include "microbe/motion.h"
#include "microbe/skill.h"
#include "tests/world/ai_fixture.h"

namespace {

using engine::Vector2;
using Zorv::Microbes::Microbe;
using Zorv::Microbes::Control::AI::AIController;
using Zorv::Microbes::Items::ItemPoint;

// One AI microbe of team "Us" and its rivals of team "Them", none of them moving unless a
// test gives a body.
class Brain : public aitest::AiTest {
protected:
    // The team is written over the caller's options, so a test cannot put this microbe on another
    // side by accident.
    Microbe& Self(aitest::MicrobeOptions options = {}) {
        options.team = &us;
        return MakeMicrobe("Self", options);
    }
    Microbe& Rival(const std::string& name, aitest::MicrobeOptions options) {
        options.team = &them;
        return MakeMicrobe(name, options);
    }
    // Started and dressed, so that its brain exists.
    AIController& Think(Microbe& microbe) {
        AIController& controller = AddAI(microbe);
        // Start has to run before Dress: a controller that was added and stepped still has no
        // brain, and dressing the microbe is what builds it.
        Step();
        Dress(microbe);
        EXPECT_TRUE(controller.IsInitialized());
        Step();  // the first idle direction is chosen
        return controller;
    }
    // Extracts the factor afresh from the enemy's node, with revenge included. at() throws if the
    // enemy was never added, so a failed detection shows up here instead of reading stray memory.
    static float WinFactor(AIController& controller, size_t enemy = 0) {
        return controller.enemyBrainAreas.at(enemy)->n_winFactorByRevenge->Extract()->factor;
    }
    // The steering without the small idle wander.
    static Vector2 Pull(const AIController& controller) {
        // Idle wandering enters the direction with a weight of 0.1, and its direction changes over
        // time, so it is taken out to leave an exact value to compare.
        return controller.Direction() - controller.IdleDirection() * 0.1f;
    }

    Zorv::Mechanics::Teams::Team& us = MakeTeam("Us");
    Zorv::Mechanics::Teams::Team& them = MakeTeam("Them");
};

// The win factor adds a power difference and a signed health ratio, then scales the sum by
// closeness. Here the power gives 1 - 1 = 0 and the health 100 / 100 - 1 = 0, so the distance does
// not matter.
TEST_F(Brain, AnEnemyOfEqualPowerAndHealthIsNeitherDangerNorVictim) {
    Microbe& self = Self({.hp = 100, .power = 1});
    AddPoint(self, {1, 0}, 0.5f, 1);
    Microbe& rival = Rival("Rival", {.position = {2, 0}, .hp = 100, .power = 1});
    AIController& brain = Think(self);
    brain.OnDetectedMicrobe(&rival);
    brain.Decide();
    EXPECT_FLOAT_EQ(WinFactor(brain), 0.0f);
    EXPECT_TRUE(brain.DefenceFactors().empty());
    EXPECT_FALSE(brain.activePoint.point) << "not a victim";
    Step();
    EXPECT_LT(Pull(brain).magnitude(), 1e-6f);
}

TEST_F(Brain, AnEnemyTwiceAsStrongCloseByIsADangerThatPushesAway) {
    Microbe& self = Self({.hp = 50, .power = 0});
    Microbe& rival = Rival("Rival", {.position = {0.5f, 0}, .hp = 100, .power = 1});
    AIController& brain = AddAI(self);
    // Set before Dress, because the brain copies its personality when it is built.
    brain.fearFactor = 2.0f;
    Step();
    Dress(self);
    Step();
    brain.OnDetectedMicrobe(&rival);
    brain.Decide();
    // (-1 power, -1 health) x closeness 1 - 0.5 / 10.
    EXPECT_NEAR(WinFactor(brain), -2.0f, 0.11f);
    EXPECT_FLOAT_EQ(WinFactor(brain), -1.9f);
    ASSERT_EQ(brain.DefenceFactors().size(), 1u);
    EXPECT_EQ(brain.DefenceFactors()[0]->obj.Get(), &rival);
    EXPECT_FLOAT_EQ(brain.DefenceFactors()[0]->factor, -1.9f * 2.0f) << "weighted by fearFactor";
    Step();
    // The rival is on the +x side, so fleeing with a weight of 3.8 gives -3.8 along x.
    EXPECT_NEAR(Pull(brain).x, -3.8f, 1e-4f) << "away from the rival, with the danger's weight";
    EXPECT_NEAR(Pull(brain).y, 0.0f, 1e-4f);
}

TEST_F(Brain, AStrongEnemyFarAwayIsNoDanger) {
    Microbe& self = Self({.hp = 50});
    Microbe& rival = Rival("Rival", {.position = {12, 0}, .hp = 100, .power = 1});
    AIController& brain = Think(self);
    brain.OnDetectedMicrobe(&rival);
    brain.Decide();
    EXPECT_FLOAT_EQ(WinFactor(brain), 0.0f) << "beyond maxProvocativeDistance x visibility";
    EXPECT_TRUE(brain.DefenceFactors().empty());
    // Visibility stretches the range: 12 / 2 counts as 6 of the 10, leaving a closeness of 0.4 and
    // a factor of -0.8.
    rival.SetVisibilityMultiplier(2.0f);
    brain.Decide();
    EXPECT_FLOAT_EQ(WinFactor(brain), -2.0f * (1.0f - 6.0f / 10.0f)) << "a visible rival is seen from afar";
    EXPECT_EQ(brain.DefenceFactors().size(), 0u) << "-0.8 is above frightPoint";
}

TEST_F(Brain, AWeakerEnemyIsChosenAndPulledToward) {
    Microbe& self = Self({.hp = 100, .power = 2});
    ItemPoint& jaws = AddPoint(self, {1, 0}, 0.5f, 1);
    Microbe& rival = Rival("Rival", {.position = {4, 0}, .hp = 50, .power = 0});
    AIController& brain = Think(self);
    brain.OnDetectedMicrobe(&rival);
    brain.Decide();
    // (+2 power, +1 health) x closeness 0.6.
    EXPECT_FLOAT_EQ(WinFactor(brain), 1.8f);
    EXPECT_EQ(brain.activePoint.point.Get(), &jaws);
    EXPECT_EQ(brain.activePoint.target.Get(), &rival.transform());
    EXPECT_FLOAT_EQ(brain.activePoint.factor, 1.8f);
    Step();
    // The rival lies straight along +x, so the whole weight of 1.8 shows up in x.
    EXPECT_NEAR(Pull(brain).x, 1.8f, 1e-4f) << "toward the victim, with its weight";
}

TEST_F(Brain, RevengeTakesTheShareOfHPAHitTookAndDecaysToZeroInTenSeconds) {
    Microbe& self = Self({.hp = 100});
    AIController& brain = Think(self);
    // 25 of 100 HP makes a revenge of 0.25, and half of that is left after 5 of the 10 seconds, so
    // the fall is linear.
    self.mainInjuring->Damage(25.0f);
    EXPECT_FLOAT_EQ(brain.accumulatedRevenge, 0.25f);
    StepSeconds(5.0f);
    EXPECT_NEAR(brain.accumulatedRevenge, 0.125f, 0.002f);
    // The extra 0.05 s carries the decay past its end. The last frame may overshoot slightly below
    // 0, hence the small negative tolerance.
    StepSeconds(5.05f);
    EXPECT_LE(brain.accumulatedRevenge, 0.0f);
    EXPECT_GT(brain.accumulatedRevenge, -0.001f) << "it stops once below 0";
    StepSeconds(2.0f);
    EXPECT_GT(brain.accumulatedRevenge, -0.001f);
}

// The share is the damage divided by the HP before the hit, which is the damage plus the HP left.
// The first two calls give a sum of 0, the third -2, and the fourth infinity over infinity; none
// of them may change the revenge, since a NaN or infinity would stay in the sum. The last call
// gives 10 / (10 + 30) = 0.25.
TEST_F(Brain, AHitWithNoHPBeforeItAddsNoRevenge) {
    Microbe& self = Self({.hp = 100});
    AIController& brain = Think(self);
    const float inf = std::numeric_limits<float>::infinity();
    brain.OnDamaged(self.mainInjuring.Get(), 0.0f, 0.0f);
    brain.OnDamaged(self.mainInjuring.Get(), 5.0f, -5.0f);
    brain.OnDamaged(self.mainInjuring.Get(), 2.0f, -4.0f);
    brain.OnDamaged(self.mainInjuring.Get(), inf, 0.0f);
    EXPECT_EQ(brain.accumulatedRevenge, 0.0f);
    brain.OnDamaged(self.mainInjuring.Get(), 10.0f, 30.0f);
    EXPECT_FLOAT_EQ(brain.accumulatedRevenge, 0.25f);
}

TEST_F(Brain, RevengeTurnsAFearedEnemyIntoAVictim) {
    Microbe& self = Self({.hp = 50});
    AddPoint(self, {1, 0}, 0.5f, 1);
    Microbe& rival = Rival("Rival", {.position = {0.5f, 0}, .hp = 100, .power = 1});
    AIController& brain = Think(self);
    brain.OnDetectedMicrobe(&rival);
    // Set directly to a value far above what one hit could give, so that the outcome does not hang
    // on a threshold.
    brain.accumulatedRevenge = 2.0f;
    brain.Decide();
    // The result is 3.9 and not 0.1: with revenge present, the feared -1.9 counts as +1.9 before
    // the 2.0 is added.
    EXPECT_FLOAT_EQ(WinFactor(brain), 1.9f + 2.0f);
    EXPECT_TRUE(brain.DefenceFactors().empty());
    EXPECT_EQ(brain.activePoint.target.Get(), &rival.transform());
}

TEST_F(Brain, AttackAnywayAimsAtAVictimOfWeightZeroWithoutPullingToward) {
    Microbe& self = Self({.hp = 100, .power = 1});
    ItemPoint& jaws = AddPoint(self, {1, 0}, 0.5f, 1);
    jaws.mode = Zorv::Microbes::Items::ItemPointMode::Once;
    jaws.SetCountDown(2.0f);
    // +1 power x closeness 0.7: below aggresionPoint, so weighted 0.
    Microbe& rival = Rival("Rival", {.position = {3, 0}, .hp = 100, .power = 0});
    AIController& brain = Think(self);
    brain.OnDetectedMicrobe(&rival);
    brain.Decide();
    EXPECT_FALSE(brain.activePoint.point) << "no victim of weight 0";

    // This takes effect on a brain that is already built, unlike fearFactor, so it can be switched
    // between decisions.
    brain.attackAnyway = true;
    brain.Decide();
    EXPECT_EQ(brain.activePoint.point.Get(), &jaws);
    EXPECT_EQ(brain.activePoint.target.Get(), &rival.transform());
    // The zero weight is kept on purpose by the test: the victim is aimed at, but it must add
    // nothing to the steering.
    EXPECT_EQ(brain.activePoint.factor, 0.0f);
    Step();
    EXPECT_LT(Pull(brain).magnitude(), 1e-6f) << "no pull toward it";
    EXPECT_TRUE(jaws.IsAvailable());

    // The rival's centre is now 0.2 from the point, within its radius of 0.5.
    rival.transform().SetPosition({1.2f, 0, 0});
    Step();
    EXPECT_FALSE(jaws.IsAvailable()) << "in reach, the point fired";
}

TEST_F(Brain, FiringAPointBringsTheNextDecisionForward) {
    Microbe& self = Self({.hp = 100, .power = 2});
    ItemPoint& jaws = AddPoint(self, {1, 0}, 0.5f, 1);
    // The countdown outlasts the test, so the point is still locked at the second decision and
    // cannot be chosen again.
    jaws.SetCountDown(5.0f);
    jaws.timeToRelease = 0.3f;
    Microbe& rival = Rival("Rival", {.position = {1.2f, 0}, .hp = 50});
    AIController& brain = AddAI(self);
    // Rules out a second regular decision within the test, so only the firing can cause one.
    brain.decidePeriod = 100.0f;
    Step();
    Dress(self);
    brain.OnDetectedMicrobe(&rival);
    StepSeconds(0.6f);  // the first decision chooses the victim; in reach, the point fires
    EXPECT_FALSE(jaws.IsAvailable());
    EXPECT_EQ(brain.activePoint.point.Get(), &jaws) << "no decision since";
    // The point had fired by 0.6 s at the latest, so a decision 0.3 s later falls within the 1.0 s
    // run so far.
    StepSeconds(0.4f);
    EXPECT_FALSE(brain.activePoint.point) << "decided again 0.3 s after firing, with the point locked";
}

TEST_F(Brain, ADyingEnemyLeavesEveryControllerAtOnce) {
    Microbe& first = Self({.hp = 50});
    Microbe& second = MakeMicrobe("Second", {.position = {1, 1}, .hp = 50, .team = &us});
    Microbe& rival = Rival("Rival", {.position = {0.5f, 0}, .hp = 100, .power = 1});
    AIController& one = Think(first);
    AIController& two = Think(second);
    for (AIController* brain : {&one, &two}) {
        brain->OnDetectedMicrobe(&rival);
        brain->Decide();
        // The danger has to be there first, or finding the list empty after the death would prove
        // nothing.
        ASSERT_EQ(brain->DefenceFactors().size(), 1u);
    }
    rival.mainInjuring->Damage(1e6f);
    ASSERT_FALSE(rival.IsAlive());
    // No Step or Decide has run since the death, so the clean-up must come from the death event
    // itself.
    for (AIController* brain : {&one, &two}) {
        EXPECT_TRUE(brain->detectedMicrobes.empty());
        EXPECT_TRUE(brain->enemyBrainAreas.empty());
        EXPECT_TRUE(brain->DefenceFactors().empty()) << "it stops fleeing before the next decision";
        EXPECT_TRUE(brain->selfBrainArea->huntingBrainArea->priorityVictim->connects.empty());
        EXPECT_TRUE(brain->selfBrainArea->defenceBrainArea->dangers->connects.empty());
    }
    // Both controllers were subscribed to the rival, so a count of 0 shows that neither left a
    // listener behind.
    EXPECT_EQ(rival.OnDeathEvent.GetListenerCount(), 0u);
    EXPECT_EQ(rival.OnDestroyEvent.GetListenerCount(), 0u);
    EXPECT_EQ(rival.OnDisableEvent.GetListenerCount(), 0u);
}

TEST_F(Brain, FriendsTheDeadAndTheKnownAreNotAddedAsEnemies) {
    Microbe& self = Self();
    Microbe& friendly = MakeMicrobe("Friend", {.team = &us});
    Microbe& dead = Rival("Dead", {.position = {1, 0}});
    Microbe& rival = Rival("Rival", {.position = {2, 0}});
    AIController& brain = Think(self);
    dead.mainInjuring->Damage(1e6f);
    // The rival is reported twice and the microbe itself once; a second entry would weigh the same
    // enemy twice.
    for (Microbe* seen : {&friendly, &dead, &rival, &rival, &self}) brain.OnDetectedMicrobe(seen);
    ASSERT_EQ(brain.detectedMicrobes.size(), 1u);
    EXPECT_EQ(brain.detectedMicrobes[0].Get(), &rival);
    EXPECT_EQ(brain.enemyBrainAreas.size(), 1u);
    brain.OnLostMicrobe(&friendly);
    EXPECT_EQ(brain.detectedMicrobes.size(), 1u) << "losing an unknown microbe does nothing";
    brain.OnLostMicrobe(&rival);
    EXPECT_TRUE(brain.enemyBrainAreas.empty());
}

TEST_F(Brain, DisablingForgetsEveryEnemyAndDestroyingUnsubscribes) {
    Microbe& self = Self();
    Microbe& rival = Rival("Rival", {.position = {2, 0}});
    AIController& brain = Think(self);
    brain.OnDetectedMicrobe(&rival);
    brain.SetEnabled(false);
    EXPECT_TRUE(brain.detectedMicrobes.empty());
    EXPECT_EQ(rival.OnDeathEvent.GetListenerCount(), 0u);
    brain.SetEnabled(true);
    // The rival has to be detected again, because disabling dropped it and enabling does not bring
    // it back. Without this, the check after Destroy would have no subscription to test.
    brain.OnDetectedMicrobe(&rival);
    engine::Destroy(&brain);
    Step();
    EXPECT_EQ(rival.OnDeathEvent.GetListenerCount(), 0u);
    EXPECT_EQ(self.mainInjuring->OnDamaged.GetListenerCount(), 0u);
}

// A timer started again without stopping the old one would make the brain decide twice per period.
// The total count catches that, while IsInvoking only tells whether at least one is running.
TEST_F(Brain, OneTimerOfEachRunsAfterDisableAndReEnable) {
    Microbe& self = Self();
    AIController& brain = Think(self);
    const size_t timers = runtime().timerCount();
    EXPECT_TRUE(brain.IsInvoking("Decide"));
    EXPECT_TRUE(brain.IsInvoking("SelectIdleDirection"));
    brain.SetEnabled(false);
    EXPECT_FALSE(brain.IsInvoking("Decide"));
    EXPECT_FALSE(brain.IsInvoking("SelectIdleDirection"));
    brain.SetEnabled(true);
    EXPECT_TRUE(brain.IsInvoking("Decide"));
    EXPECT_TRUE(brain.IsInvoking("SelectIdleDirection"));
    EXPECT_EQ(runtime().timerCount(), timers);
    // Deactivating the whole object is a second way to disable the controller and must stop and
    // restart the timers just the same.
    self.gameObject().SetActive(false);
    self.gameObject().SetActive(true);
    EXPECT_EQ(runtime().timerCount(), timers);
}

TEST_F(Brain, TheBrainIsBuiltOnceThoughTheSkinIsBuiltAgain) {
    Microbe& self = Self();
    AIController& brain = AddAI(self);
    int initialized = 0;
    brain.OnInitialized.AddListener([&initialized] { ++initialized; });
    Step();
    // A Step alone does not build the brain; the first Dress does.
    EXPECT_FALSE(brain.IsInitialized());
    Dress(self);
    const auto built = brain.selfBrainArea;
    const size_t timers = runtime().timerCount();
    Dress(self);
    // A direct call on a finished brain must do nothing: same brain object, no second event, no
    // further timers.
    brain.Initialize();
    EXPECT_EQ(brain.selfBrainArea, built);
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(runtime().timerCount(), timers);
}

// There is no Step or Dress after AddAI, so the controller has to notice the existing skin by
// itself instead of waiting for a dressing that has already happened.
TEST_F(Brain, AMicrobeDressedAlreadyHasItsBrainAtCreation) {
    Microbe& self = Self();
    Step();
    Dress(self);
    AIController& brain = AddAI(self);
    EXPECT_TRUE(brain.IsInitialized());
}

TEST_F(Brain, TheDetectorWaitsForTheBrain) {
    Microbe& self = Self();
    engine::GameObject& zone = Make("Detector", &self.transform());
    AIController* brain = nullptr;
    {
        engine::BuildScope scope;  // wired before it wakes, as a template wires it
        brain = &self.gameObject().AddComponent<AIController>();
        // The controller switches the detector off as it wakes, so the reference must be set
        // before the scope closes. The detector comes back on when the brain is built.
        brain->detector = &zone;
    }
    EXPECT_FALSE(zone.activeSelf());
    Step();
    Dress(self);
    EXPECT_TRUE(zone.activeSelf());
}

TEST_F(Brain, PersonalityIsCopiedWhenTheBrainIsBuilt) {
    Microbe& self = Self({.hp = 50});
    Microbe& rival = Rival("Rival", {.position = {0.5f, 0}, .hp = 100, .power = 1});
    AIController& brain = Think(self);
    // This comes too late, since Think has already built the brain. Had it been read live, the
    // factor below would be -19.
    brain.fearFactor = 10.0f;
    brain.OnDetectedMicrobe(&rival);
    brain.Decide();
    ASSERT_EQ(brain.DefenceFactors().size(), 1u);
    EXPECT_FLOAT_EQ(brain.DefenceFactors()[0]->factor, -1.9f) << "the brain kept fearFactor 1";
}

TEST_F(Brain, ANonFiniteSteeringDrivesAsZero) {
    Microbe& self = Self({.hp = 100, .power = 1, .physics = true});
    AddPoint(self, {1, 0}, 0.5f, 1);
    // No HP: the signed ratios against it are infinite.
    Microbe& rival = Rival("Rival", {.position = {3, 0}, .hp = 0});
    AIController& brain = Think(self);
    brain.OnDetectedMicrobe(&rival);
    brain.Decide();
    // Makes sure the infinite ratio really reached the active point; otherwise the finite results
    // below would show nothing.
    ASSERT_FALSE(std::isfinite(brain.activePoint.factor));
    StepSeconds(0.5f);
    EXPECT_EQ(brain.Direction(), Vector2::zero());
    // An infinite or NaN velocity would pass into the position and stay there, so the body, the
    // transform and the remembered direction are each checked.
    const Vector2 velocity = self.GetComponent<engine::Rigidbody2D>()->velocity();
    EXPECT_TRUE(std::isfinite(velocity.x) && std::isfinite(velocity.y));
    const engine::Vector3 at = self.transform().position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
    EXPECT_TRUE(std::isfinite(self.motion->lastDirection.x));
}

TEST_F(Brain, TheBodyIsDrivenTowardTheSteering) {
    // Physics gives the microbe a body; without one the steering would be computed but nothing
    // would move.
    Microbe& self = Self({.hp = 100, .power = 2, .physics = true});
    AddPoint(self, {1, 0}, 0.5f, 1);
    Microbe& rival = Rival("Rival", {.position = {4, 0}, .hp = 50});
    AIController& brain = Think(self);
    brain.OnDetectedMicrobe(&rival);
    StepSeconds(1.5f);
    const float distance = Vector2::Distance(self.transform().position(), rival.transform().position());
    EXPECT_LT(distance, 2.5f) << "it closed in from 4";
}

// A brain whose microbe owns skills that count their activations. The skill data are members of
// the fixture and are handed out by address, so a test can change them while the microbe is using
// them.
class BrainSkills : public Brain {
protected:
    void TearDown() override {
        // The microbe has to go before the fixture does: its skills point to the SkillData members
        // below, and their listeners capture this.
        engine::Destroy(self.gameObject());
        Step();
    }
    // A skill the microbe gets from its own provider; it counts its activations.
    std::shared_ptr<SkillProvider> Provide(SkillData& data, std::vector<SkillActivatingTrigger> triggers) {
        // One second is far shorter than the ten-second wait between attempts, so a running skill
        // never explains why the next attempt is late.
        data.activeTime = 1.0f;
        data.triggers = std::move(triggers);
        auto action = std::make_shared<SkillAction>();
        action->skill = &data;
        action->OnActivate.AddListener([this](Skill*) { ++activations; });
        self.skillActions.push_back(action);
        auto provider = std::make_shared<SkillProvider>();
        provider->skillData = &data;
        provider->Provide(self);
        return provider;
    }

    SkillData idle, attack, escape, other, fifth;
    // The base class is constructed first, so the team that Self() assigns already exists here.
    Microbe& self = Self();
    int activations = 0;
};

TEST_F(BrainSkills, AnIdleSkillIsTriedAtMostEveryTenSeconds) {
    Provide(idle, {SkillActivatingTrigger::Idle});
    Think(self);
    // The checks sit on both sides of each due time: 9.9 s and 10.2 s around the first attempt,
    // 19.7 s and 20.4 s around the second.
    StepSeconds(9.9f);
    EXPECT_EQ(activations, 0);
    StepSeconds(0.3f);
    EXPECT_EQ(activations, 1);
    StepSeconds(9.5f);
    EXPECT_EQ(activations, 1) << "the skill was over after 1 s, yet it waits its 10 s";
    StepSeconds(0.7f);
    EXPECT_EQ(activations, 2);
}

TEST_F(BrainSkills, TheAttemptIsStampedWhenNoSkillQualifies) {
    Provide(idle, {SkillActivatingTrigger::StartingAttack});
    Think(self);
    StepSeconds(12.0f);
    EXPECT_EQ(activations, 0);
    // The skill qualifies from 12 s on, but the failed attempt at 10 s restarted the wait. Nothing
    // happens at 19.9 s and the skill runs by 20.3 s.
    idle.triggers = {SkillActivatingTrigger::Idle};
    StepSeconds(7.9f);
    EXPECT_EQ(activations, 0) << "the attempt at 10 s counted";
    StepSeconds(0.4f);
    EXPECT_EQ(activations, 1);
}

TEST_F(BrainSkills, AStimulusTriesTheAttackAndEscapeSkills) {
    Provide(idle, {SkillActivatingTrigger::Idle});
    Provide(escape, {SkillActivatingTrigger::StartingEscape});
    Microbe& rival = Rival("Rival", {.position = {0.5f, 0}, .hp = 200, .power = 1});
    AIController& brain = Think(self);
    brain.OnDetectedMicrobe(&rival);
    brain.Decide();
    ASSERT_FALSE(brain.DefenceFactors().empty());
    // Just past the attempt at 10 s, while the skill's one second is still running, so it can be
    // found among the active skills.
    StepSeconds(10.3f);
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(self.activeSkills.empty());
    EXPECT_EQ(self.activeSkills[0]->SkillData(), &escape) << "a danger is a stimulus: not the idle skill";
}

TEST_F(BrainSkills, ARandomTriggeredSkillIsAnAppliedAvailableOneListingATrigger) {
    Provide(attack, {SkillActivatingTrigger::StartingAttack, SkillActivatingTrigger::Idle});
    Provide(escape, {SkillActivatingTrigger::StartingEscape});
    // Only one provider is given below, so this skill lists its trigger but never becomes
    // available.
    other.requiredProviders = 2;
    Provide(other, {SkillActivatingTrigger::Custom});
    AIController& brain = Think(self);
    using enum SkillActivatingTrigger;
    EXPECT_EQ(brain.GetRandomTriggeredSkill({DirectedToAttack}), nullptr);
    EXPECT_EQ(brain.GetRandomTriggeredSkill({Custom}), nullptr) << "not available";
    // Of the available skills only attack lists Idle, so the random pick has a single candidate.
    const auto picked = brain.GetRandomTriggeredSkill({Idle});
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->SkillData(), &attack);
    int escapes = 0;
    for (int i = 0; i < 40; ++i)
        escapes += brain.GetRandomTriggeredSkill({StartingAttack, StartingEscape})->SkillData() == &escape;
    // An even choice gives about 20 of 40 with a standard deviation near 3.2, so these bounds are
    // more than four deviations away and fail only if one skill is strongly favoured.
    EXPECT_GT(escapes, 5);
    EXPECT_LT(escapes, 35);
}

TEST_F(BrainSkills, EveryAvailableSkillGetsASlotOfItsOwn) {
    SkillData* datas[] = {&idle, &attack, &escape, &other, &fifth};
    for (SkillData* data : datas) Provide(*data, {SkillActivatingTrigger::Custom});
    // As a skin would: one skill already on a slot.
    self.ApplySkill(self.availableSkills[4], 2);
    Think(self);
    ASSERT_EQ(self.actionControls.size(), 5u);
    ASSERT_EQ(self.appliedSkills.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(self.availableSkills[static_cast<size_t>(i)]->controlActionID, i);
        EXPECT_EQ(self.actionControls[static_cast<size_t>(i)].OnActivate.GetListenerCount(), 1u) << i;
    }
    // Triggering the last slot shows that the binding really leads to the moved skill and starts
    // no other.
    self.DoActionControl(4);
    ASSERT_EQ(self.activeSkills.size(), 1u);
    EXPECT_EQ(self.activeSkills[0]->SkillData(), &fifth);
}

}  // namespace
