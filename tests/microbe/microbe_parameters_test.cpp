/*
 * Checks how parameter changers alter a microbe's multipliers and whether taking a change back
 * leaves what was there. Do adds a changer's strength to one parameter and records what it gave to
 * that microbe; UnDo removes that recorded amount, even if the strength has changed since. The
 * tests go from single parameters, with their base values and floors, through health to the users
 * of changers: tagged providers, components that apply at start, trigger zones and random size.
 * They share one microbe, made with the fixture, and step the engine where a component must start
 * or physics must run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "foundation/camera_controller.h"
#include "microbe/apply_parameter_changers.h"
#include "microbe/multiplier_provider.h"
#include "microbe/randomize_size.h"
#include "microbe/trigger_parameter_changer.h"
#include "tests/foundation/scripted_draws.h"
#include "tests/microbe/microbe_fixture.h"

namespace {

using microbetest::MicrobeTest;
using Zorv::Microbes::Microbe;

class MicrobeParameters : public MicrobeTest {
protected:
    // Made but not yet stepped, so tests that depend on a started health component call Step
    // themselves.
    Microbe& microbe = MakeMicrobe("Microbe");
};

// One parameter: what to read, and what a Do of +0.5 and its UnDo must leave.
struct RoundTrip {
    const char* name;
    MicrobeParameter parameter;
    std::function<float(Microbe&)> read;
    float before;
    float afterDo;
    // Kept apart from before, because a parameter with a floor need not return to its stored
    // start.
    float afterUnDo;
};

class ParameterRoundTrip : public MicrobeParameters, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(ParameterRoundTrip, DoAddsTheChangeAndUnDoTakesItBack) {
    const RoundTrip& row = GetParam();
    Step();  // the health component takes its maximum
    MicrobeParameterChanger changer = Changer(row.parameter, 0.5f);
    EXPECT_FLOAT_EQ(row.read(microbe), row.before) << row.name << " before any change";
    changer.Do(microbe);
    EXPECT_FLOAT_EQ(row.read(microbe), row.afterDo) << row.name << " after Do(+0.5)";
    changer.UnDo(microbe);
    EXPECT_FLOAT_EQ(row.read(microbe), row.afterUnDo) << row.name << " after UnDo";
}

// Value is the base times the multiplier, so a base of 5 with a multiplier of 1 + 0.5 reads 7.5.
// Rows that read a multiplier directly go from 1 to 1.5 for the same change.
float MotionSpeed(Microbe& m) {
    return m.motion->speed.Value();
}
float MotionUndersteer(Microbe& m) {
    return m.motion->understeer.Value();
}
float MotionStabilization(Microbe& m) {
    return m.motion->stabilization.Value();
}

INSTANTIATE_TEST_SUITE_P(
    AllTen, ParameterRoundTrip,
    ::testing::Values(
        RoundTrip{"Speed", MicrobeParameter::Speed, MotionSpeed, 5.0f, 7.5f, 5.0f},
        RoundTrip{"Understeer", MicrobeParameter::Understeer, MotionUndersteer, 5.0f, 7.5f, 5.0f},
        RoundTrip{"Stabilization", MicrobeParameter::Stabilization, MotionStabilization, 5.0f, 7.5f, 5.0f},
        RoundTrip{"Defence", MicrobeParameter::Defence,
                  [](Microbe& m) { return m.mainInjuring->damageResistance; }, 1.0f, 1.5f, 1.0f},
        RoundTrip{"Vision", MicrobeParameter::Vision, [](Microbe& m) { return m.VisionMultiplier(); }, 1.0f,
                  1.5f, 1.0f},
        RoundTrip{"Damage", MicrobeParameter::Damage, [](Microbe& m) { return m.DamageMultiplier(); }, 1.0f,
                  1.5f, 1.0f},
        RoundTrip{"Health", MicrobeParameter::Health, [](Microbe& m) { return m.mainInjuring->MaxHealth(); },
                  100.0f, 150.0f, 100.0f},
        RoundTrip{"Visibility", MicrobeParameter::Visibility,
                  [](Microbe& m) { return m.VisibilityMultiplier(); }, 1.0f, 1.5f, 1.0f},
        RoundTrip{"Regeneration", MicrobeParameter::Regeneration,
                  [](Microbe& m) { return m.mainInjuring->RegenerationPercent(); }, 0.0f, 0.5f, 0.0f},
        // Stored 0 reads 0.1; the change first lifts the stored value to that floor.
        RoundTrip{"HPVision", MicrobeParameter::HPVision,
                  [](Microbe& m) { return m.HPVisibilityMultiplier(); }, 0.1f, 0.6f, 0.1f}),
    [](const ::testing::TestParamInfo<RoundTrip>& row) { return std::string(row.param.name); });

// The microbe's getters and the motion parameters must agree, because the change is kept in the
// motion: 1 + 0.25 = 1.25 for speed and 1 - 0.5 = 0.5 for understeer.
TEST_F(MicrobeParameters, SpeedUndersteerAndStabilizationLiveInTheMotionParameters) {
    Changer(MicrobeParameter::Speed, 0.25f).Do(microbe);
    Changer(MicrobeParameter::Understeer, -0.5f).Do(microbe);
    EXPECT_FLOAT_EQ(microbe.motion->speed.Multiplier(), 1.25f);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.25f);
    EXPECT_FLOAT_EQ(microbe.motion->understeer.Multiplier(), 0.5f);
    EXPECT_FLOAT_EQ(microbe.UndersteerMultiplier(), 0.5f);
}

// The getter must cope with a missing motion. It then gives 0, not the neutral 1.
TEST_F(MicrobeParameters, WithoutMotionTheSpeedMultiplierReadsZero) {
    microbe.motion = nullptr;
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 0.0f);
}

TEST_F(MicrobeParameters, VisibilityFloorLiftsAStoredZeroBeforeAdding) {
    microbe.SetVisibilityMultiplier(0.0f);
    EXPECT_FLOAT_EQ(microbe.VisibilityMultiplier(), 0.1f) << "reads at least 0.1";
    MicrobeParameterChanger changer = Changer(MicrobeParameter::Visibility, 0.5f);
    changer.Do(microbe);
    EXPECT_FLOAT_EQ(microbe.StoredVisibilityMultiplier(), 0.6f);
    changer.UnDo(microbe);
    EXPECT_FLOAT_EQ(microbe.StoredVisibilityMultiplier(), 0.1f) << "a round trip on 0 leaves the floor";
}

// For a positive stored value the zone's scale is 1 plus that value; at 0 it shrinks to nothing.
// The change lifts the stored 0 to the floor of 0.1 and adds 1, giving 1.1 and a scale of 2.1.
TEST_F(MicrobeParameters, HPVisionScalesTheDetectionZoneOnlyForAPositiveValue) {
    engine::GameObject& zone = Make("HPZone", &microbe.transform());
    microbe.hpdetectZone = &zone.transform();
    microbe.SetHPVisibilityMultiplier(0.0f);
    EXPECT_EQ(zone.transform().localScale(), engine::Vector3::zero()) << "a fresh microbe shows no HP bars";
    Changer(MicrobeParameter::HPVision, 1.0f).Do(microbe);
    EXPECT_FLOAT_EQ(microbe.StoredHPVisibilityMultiplier(), 1.1f);
    EXPECT_NEAR(zone.transform().localScale().x, 2.1f, 1e-6f);
    EXPECT_NEAR(zone.transform().localScale().y, 2.1f, 1e-6f);
}

// The camera's size of 10 is multiplied by the vision: 10 * 1.5 = 15, and UnDo brings it back to
// 10.
TEST_F(MicrobeParameters, VisionSetsTheCameraTarget) {
    auto& controller = Make("Camera").AddComponent<Mechanics::CameraController>();
    microbe.camera = &controller;
    MicrobeParameterChanger changer = Changer(MicrobeParameter::Vision, 0.5f);
    changer.Do(microbe);
    EXPECT_FLOAT_EQ(controller.OrthographicSize(), 15.0f);
    changer.UnDo(microbe);
    EXPECT_FLOAT_EQ(controller.OrthographicSize(), 10.0f);
}

// The share of a hit that gets through is 2 minus the resistance: 50 * (2 - 1.2) = 40, which
// leaves 60 of 100.
TEST_F(MicrobeParameters, DefenceIsCopiedIntoTheResistanceOfTheBody) {
    Changer(MicrobeParameter::Defence, 0.2f).Do(microbe);
    Health(microbe).Damage(50.0f);
    EXPECT_FLOAT_EQ(Health(microbe).Health(), 60.0f) << "a resistance of 1.2 takes 80 % of a hit";
}

class HealthChange : public MicrobeParameters {
protected:
    void SetUp() override { Step(); }
};

// Maximum and current HP take the same factor, so the microbe keeps its share of 40 percent: 60 of
// 150. UnDo divides both by 1.5 again.
TEST_F(HealthChange, ScalesMaximumAndCurrentHP) {
    Health(microbe).Health(40.0f);
    MicrobeParameterChanger changer = Changer(MicrobeParameter::Health, 0.5f);
    changer.Do(microbe);
    EXPECT_FLOAT_EQ(Health(microbe).MaxHealth(), 150.0f);
    EXPECT_FLOAT_EQ(Health(microbe).Health(), 60.0f);
    changer.UnDo(microbe);
    EXPECT_FLOAT_EQ(Health(microbe).MaxHealth(), 100.0f);
    EXPECT_FLOAT_EQ(Health(microbe).Health(), 40.0f);
}

// The factor 1 + v would be 0 for -1, negative for -1.5 and 0.001 for -0.999. A maximum of 0 or
// less could not be scaled back by division, so a floor keeps it positive. The last value stays
// just above -1 and gives a maximum of about 0.1, which must also come back to 100.
TEST_F(HealthChange, AChangeOfMinusOneOrBelowKeepsAFloorAndUnDoRestoresTheHP) {
    for (float v : {-1.0f, -1.5f, -0.999f}) {
        // Each round starts from exactly 100, since the round before leaves a value that is merely
        // near it.
        Health(microbe).SetMaxHealth(100.0f);
        Health(microbe).Health(100.0f);
        MicrobeParameterChanger changer = Changer(MicrobeParameter::Health, v);
        changer.Do(microbe);
        EXPECT_GT(Health(microbe).MaxHealth(), 0.0f) << "v = " << v << " must leave a positive maximum";
        EXPECT_LE(Health(microbe).MaxHealth(), 1.0f) << "v = " << v;
        changer.UnDo(microbe);
        EXPECT_TRUE(std::isfinite(Health(microbe).MaxHealth())) << "v = " << v << " divided by zero";
        EXPECT_NEAR(Health(microbe).MaxHealth(), 100.0f, 1e-3f) << "v = " << v;
        EXPECT_NEAR(Health(microbe).Health(), 100.0f, 1e-3f) << "v = " << v;
    }
}

// The maximum grows by half, but the current HP stays at 100 instead of becoming 150, as it would
// with the component enabled.
TEST_F(HealthChange, ADisabledHealthComponentKeepsItsHPButScalesItsMaximum) {
    Health(microbe).SetEnabled(false);
    Changer(MicrobeParameter::Health, 0.5f).Do(microbe);
    EXPECT_FLOAT_EQ(Health(microbe).MaxHealth(), 150.0f);
    EXPECT_FLOAT_EQ(Health(microbe).Health(), 100.0f);
}

TEST_F(MicrobeParameters, UnDoTakesBackWhatDoAppliedEvenWhenTheStrengthChangedMeanwhile) {
    TAPOwner& owner = *microbe.GetComponent<TAPOwner>();
    AdvancedParameterMultiplierProvider provider;
    provider.tags = {"Source"};
    // The strengths start at 0 because the provider writes its own value into them: 0.2 after the
    // first multiplier and 0.2 + 0.3 = 0.5 after the second.
    provider.parameterChangers = {Changer(MicrobeParameter::Speed, 0.0f),
                                  Changer(MicrobeParameter::Health, 0.0f)};
    Step();
    owner.Register(provider);
    owner.AddMultiplier(0.2f, {"Source"});
    provider.Do(microbe);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.2f);
    EXPECT_FLOAT_EQ(Health(microbe).MaxHealth(), 120.0f);
    owner.AddMultiplier(0.3f, {"Source"});
    ASSERT_FLOAT_EQ(provider.parameterChangers[0].valueMultiplier, 0.5f)
        << "the provider pushes its new value";
    // Taking back the present 0.5 would leave a speed of 1.2 - 0.5 = 0.7 and a maximum of 120 /
    // 1.5 = 80.
    provider.UnDo(microbe);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.0f) << "UnDo must take back the 0.2 that Do added, not 0.5";
    EXPECT_FLOAT_EQ(Health(microbe).MaxHealth(), 100.0f);
    provider.Do(microbe);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.5f) << "a later Do uses the new strength";
}

// Do adds 0.5 under the tags, and UnDo must remove that 0.5, not the 2.0 set in between, which
// would leave -1.5. A sum of exactly 0 also drops its entry from the owner's list.
TEST_F(MicrobeParameters, TaggedChangerUnDoRemovesExactlyItsOwnContribution) {
    TAPOwner& owner = *microbe.GetComponent<TAPOwner>();
    TaggedAdvancedParameter watched(5.0f);
    watched.tags = {"Dash", "ActiveTime"};
    owner.Register(watched);
    MicrobeTaggedParameterChanger changer;
    changer.tags = {"Dash", "ActiveTime"};
    changer.valueMultiplier = 0.5f;
    changer.Do(microbe);
    changer.valueMultiplier = 2.0f;
    changer.UnDo(microbe);
    EXPECT_FLOAT_EQ(watched.Value(), 5.0f);
    EXPECT_TRUE(owner.taggedMultipliers().empty()) << "the sum came back to exactly 0";
    // The watched parameter is a local and the owner outlives it, so it is taken off the owner
    // before it goes.
    owner.UnRegister(watched);
}

// The record is kept per microbe: the first got 0.25 and the second 1. Undoing both with the
// present strength of 1 would leave the first at 0.25.
TEST_F(MicrobeParameters, OneChangerOnTwoMicrobesUndoesEachByWhatItGaveIt) {
    Microbe& other = MakeMicrobe("Other");
    MicrobeParameterChanger changer = Changer(MicrobeParameter::Damage, 0.25f);
    changer.Do(microbe);
    changer.valueMultiplier = 1.0f;
    changer.Do(other);
    changer.UnDo(microbe);
    changer.UnDo(other);
    EXPECT_FLOAT_EQ(microbe.DamageMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(other.DamageMultiplier(), 1.0f);
    EXPECT_EQ(changer.appliedCount(), 0u);
}

// A copy starts with an empty record; otherwise original and copy could both take back the same
// change. A move carries the record along.
TEST_F(MicrobeParameters, ACopiedChangerHasNothingAppliedToTakeBack) {
    MicrobeParameterChanger original = Changer(MicrobeParameter::Damage, 0.25f);
    original.Do(microbe);
    MicrobeParameterChanger copy = original;
    EXPECT_EQ(copy.appliedCount(), 0u);
    EXPECT_EQ(original.appliedCount(), 1u);
    std::vector<MicrobeParameterChanger> grown;
    grown.push_back(std::move(original));
    // Growing makes the vector shift its elements to new storage. It copies them instead if their
    // move constructor may throw, and a copy would lose the record that UnDo needs.
    grown.resize(40);
    grown.front().UnDo(microbe);
    EXPECT_FLOAT_EQ(microbe.DamageMultiplier(), 1.0f) << "moving the record keeps what it applied";
}

TEST_F(MicrobeParameters, AdditionalMultipliersApplyTheProvidersCarryingTheTag) {
    TAPOwner& owner = *microbe.GetComponent<TAPOwner>();
    // Sized before the references below are taken, because growing the vector later would leave
    // them dangling.
    microbe.additionalParameters.multiplierProviders.resize(2);
    auto& boost = microbe.additionalParameters.multiplierProviders[0];
    boost.tags = {"Boost", "Speed"};
    boost.parameterChangers = {Changer(MicrobeParameter::Speed, 0.0f)};
    auto& other = microbe.additionalParameters.multiplierProviders[1];
    other.tags = {"Other"};
    other.parameterChangers = {Changer(MicrobeParameter::Damage, 0.0f)};
    owner.Register(boost);
    owner.Register(other);
    // The multiplier names no tags and still reaches the boost provider, which carries two. Naming
    // one of the two is then enough to switch the provider on.
    owner.AddMultiplier(0.4f, {});
    microbe.DoAdditionalMultipliers("Boost");
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.4f);
    EXPECT_FLOAT_EQ(microbe.DamageMultiplier(), 1.0f) << "a provider without the tag stays off";
    microbe.UnDoAdditionalMultipliers("Boost");
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.0f);
    owner.UnRegister(boost);
    owner.UnRegister(other);
}

// Both changers act on the same parameter and add up: 1 + 0.5 + 0.25 = 1.75. Three frames show
// that later ones do not apply them again, and destroying the holder leaves the change in place.
TEST_F(MicrobeParameters, ApplyOnStartAppliesEveryChangerOnceAndNeverTakesThemBack) {
    engine::GameObject& holder = Make("Applier");
    auto& applier = holder.AddComponent<ApplyParameterChangers>();
    applier.microbe = &microbe;
    applier.applyOnStart = true;
    applier.parameterChangers = {Changer(MicrobeParameter::Damage, 0.5f),
                                 Changer(MicrobeParameter::Damage, 0.25f)};
    Step(3);
    EXPECT_FLOAT_EQ(microbe.DamageMultiplier(), 1.75f);
    engine::Destroy(holder);
    Step();
    EXPECT_FLOAT_EQ(microbe.DamageMultiplier(), 1.75f);
}

// The zone remembers whom it affects. A second entry would otherwise bring the speed to 0, and a
// second exit would bring it to 1.5.
TEST_F(MicrobeParameters, TriggerZoneAppliesOncePerMicrobeAndUndoesOncePerExit) {
    engine::GameObject& holder = Make("Zone");
    auto& zone = holder.AddComponent<TriggerParameterChanger>();
    zone.parameterChangers = {Changer(MicrobeParameter::Speed, -0.5f)};
    zone.AffectMicrobe(&microbe);
    zone.AffectMicrobe(&microbe);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 0.5f) << "entered twice, applied once";
    zone.UnAffectMicrobe(&microbe);
    zone.UnAffectMicrobe(&microbe);
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.0f) << "left twice, undone once";
}

// Once disabled, the zone must not wait for exits to take its change back. It undoes the change
// for both microbes and forgets them.
TEST_F(MicrobeParameters, DisablingATriggerZoneUndoesItForEveryMicrobeInside) {
    Microbe& other = MakeMicrobe("Other");
    engine::GameObject& holder = Make("Zone");
    auto& zone = holder.AddComponent<TriggerParameterChanger>();
    zone.parameterChangers = {Changer(MicrobeParameter::Damage, 1.0f)};
    zone.AffectMicrobe(&microbe);
    zone.AffectMicrobe(&other);
    zone.SetEnabled(false);
    EXPECT_FLOAT_EQ(microbe.DamageMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(other.DamageMultiplier(), 1.0f);
    EXPECT_FALSE(zone.Affects(&microbe));
}

// Here the zone is driven by physics instead of direct calls, which needs a trigger collider on
// the zone and a body on the swimmer. The swimmer starts ten units away, well outside.
TEST_F(MicrobeParameters, TriggerZoneFollowsARealBodyInAndOut) {
    Microbe& swimmer = MakeMicrobe("Swimmer", {.physics = true, .position = {10.0f, 0.0f}});
    engine::GameObject& holder = Make("Zone");
    holder.AddComponent<engine::CircleCollider2D>().SetIsTrigger(true);
    auto& zone = holder.AddComponent<TriggerParameterChanger>();
    zone.parameterChangers = {Changer(MicrobeParameter::Speed, -0.5f)};
    Step(2);
    EXPECT_FLOAT_EQ(swimmer.SpeedMultiplier(), 1.0f);
    // Setting the position does not affect the swimmer by itself; the frames that follow let
    // physics find the contact and tell the zone.
    swimmer.transform().SetPosition({0.5f, 0.0f, 0.0f});
    Step(2);
    EXPECT_FLOAT_EQ(swimmer.SpeedMultiplier(), 0.5f) << "inside the zone";
    swimmer.transform().SetPosition({10.0f, 0.0f, 0.0f});
    Step(2);
    EXPECT_FLOAT_EQ(swimmer.SpeedMultiplier(), 1.0f) << "out again";
}

// The factor 2 reaches scale, mass, damage, maximum and current HP alike. The mass grows in line
// with the scale and not with the area, which would give 4.
TEST_F(MicrobeParameters, RandomizeSizeScalesBodyMassDamageAndHealthTogether) {
    Microbe& grown = MakeMicrobe("Grown", {.physics = true});
    auto& randomizer = grown.gameObject().AddComponent<RandomizeSize>();
    randomizer.microbe = &grown;
    // Both ends of the range are 2, so the size is 2 whatever is drawn.
    randomizer.ranges = Extensions::Math::Randoms::RandomInRangeList({{1.0f, {2.0f, 2.0f}}});
    Step();
    EXPECT_FLOAT_EQ(grown.transform().localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(grown.GetComponent<engine::Rigidbody2D>()->mass(), 2.0f);
    EXPECT_FLOAT_EQ(grown.DamageMultiplier(), 2.0f);
    EXPECT_FLOAT_EQ(Health(grown).MaxHealth(), 200.0f);
    EXPECT_FLOAT_EQ(Health(grown).Health(), 200.0f);
}

}  // namespace
