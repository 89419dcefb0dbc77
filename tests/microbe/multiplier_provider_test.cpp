/*
 * Checks how a multiplier provider turns its owner's matching multipliers into one value and
 * copies that value into the changers it holds, and how changers compare and act on a microbe. The
 * fixture puts the owner and the microbe on one object, so a change applied through the microbe
 * lands on the owner where the watched parameters are registered. Tests that use the owner fill in
 * tags and changers first, then register the provider, then read the value or call Do and UnDo.
 */
#include <gtest/gtest.h>

#include "foundation/tap_owner.h"
#include "microbe/microbe.h"
#include "microbe/multiplier_provider.h"
#include "tests/support/headless.h"

namespace {

class MultiplierProvider : public testsupport::HeadlessTest {
protected:
    engine::GameObject& creature = Make("creature");
    TAPOwner& owner = creature.AddComponent<TAPOwner>();
    Zorv::Microbes::Microbe& microbe = creature.AddComponent<Zorv::Microbes::Microbe>();

    // Only the tags are set; the changer's valueMultiplier stays at its default until a provider
    // pushes a value or a test assigns one.
    static MicrobeTaggedParameterChanger TaggedChanger(std::vector<std::string> tags) {
        MicrobeTaggedParameterChanger changer;
        changer.tags = std::move(tags);
        return changer;
    }
};

TEST_F(MultiplierProvider, StartsAtZeroWithBaseOne) {
    AdvancedParameterMultiplierProvider provider;
    // A provider's multiplier starts from 0, so with base 1 its value is 0 until something
    // matches. The watched TaggedAdvancedParameter in the tests below rests at 1 instead.
    EXPECT_FLOAT_EQ(provider.Multiplier(), 0.0f);
    EXPECT_FLOAT_EQ(provider.BaseValue(), 1.0f);
    EXPECT_FLOAT_EQ(provider.Value(), 0.0f);
}

TEST_F(MultiplierProvider, ValueIsTheSumOfMatchingTaggedMultipliersAndIsPushedIntoEveryChanger) {
    AdvancedParameterMultiplierProvider provider;
    provider.tags = {"Bite"};
    provider.parameterChangers.resize(2);
    provider.taggedParameterChangers.push_back(TaggedChanger({"Other"}));
    // A multiplier counts when all of its own tags are among the provider's. {"Bite"} matches, the
    // untagged one matches anything, and {"Bite", "Missing"} fails on the second tag, so the sum
    // is 0.25 + 0.5 = 0.75.
    owner.AddMultiplier(0.25f, {"Bite"});
    owner.AddMultiplier(0.5f, {});
    owner.AddMultiplier(9.0f, {"Bite", "Missing"});
    owner.Register(provider);
    EXPECT_FLOAT_EQ(provider.Value(), 0.75f);
    for (const auto& changer : provider.parameterChangers) EXPECT_FLOAT_EQ(changer.valueMultiplier, 0.75f);
    EXPECT_FLOAT_EQ(provider.taggedParameterChangers[0].valueMultiplier, 0.75f);
}

TEST_F(MultiplierProvider, WithoutMatchingMultipliersItPushesZero) {
    AdvancedParameterMultiplierProvider provider;
    provider.tags = {"Bite"};
    provider.parameterChangers.resize(1);
    // Starting from 3 shows that the zero is really written; a changer left at its default could
    // not tell a push from no push.
    provider.parameterChangers[0].valueMultiplier = 3.0f;
    owner.Register(provider);
    provider.SetBaseValue(1.0f);
    EXPECT_FLOAT_EQ(provider.Value(), 0.0f);
    EXPECT_FLOAT_EQ(provider.parameterChangers[0].valueMultiplier, 0.0f);
}

// A provider on the tags {"Source"} (summing to 0.2) whose changers add to {"ActiveTime"}.
class ProviderOnSource : public MultiplierProvider {
protected:
    TaggedAdvancedParameter watched{10.0f};
    AdvancedParameterMultiplierProvider provider;

    // The 0.2 is in the owner before any test body runs, but the provider is not registered here,
    // since each test has to give it its changers first.
    void SetUp() override {
        watched.tags = {"ActiveTime"};
        owner.Register(watched);
        provider.tags = {"Source"};
        owner.AddMultiplier(0.2f, {"Source"});
    }
};

TEST_F(ProviderOnSource, DoAppliesItsTaggedChangersAndUnDoTakesThemBack) {
    // Two changers with equal tags must both count: 1 + 0.2 + 0.2 = 1.4. Merging them as
    // duplicates would give 1.2.
    provider.taggedParameterChangers = {TaggedChanger({"ActiveTime"}), TaggedChanger({"ActiveTime"})};
    owner.Register(provider);
    provider.Do(microbe);
    EXPECT_FLOAT_EQ(watched.Multiplier(), 1.4f) << "both changers add the provider's value";
    provider.UnDo(microbe);
    EXPECT_FLOAT_EQ(watched.Multiplier(), 1.0f);
}

TEST_F(ProviderOnSource, PushingANewValueDoesNotReapplyWhatDoApplied) {
    provider.taggedParameterChangers = {TaggedChanger({"ActiveTime"})};
    owner.Register(provider);
    provider.Do(microbe);
    // The sum rises to 0.2 + 0.3 = 0.5 and reaches the changer, while the parameter keeps the 0.2
    // added by Do. Applying again on each push would move it away from 1.2.
    owner.AddMultiplier(0.3f, {"Source"});
    EXPECT_FLOAT_EQ(provider.taggedParameterChangers[0].valueMultiplier, 0.5f);
    EXPECT_FLOAT_EQ(watched.Multiplier(), 1.2f) << "the applied change stays until the owner undoes it";
}

TEST_F(MultiplierProvider, ACopyPushesIntoItsOwnChangersOnly) {
    AdvancedParameterMultiplierProvider original;
    original.parameterChangers.resize(1);
    // The copy gets its own changer list, and its pushes must go there. Both directions are
    // checked, because a link back to the original's changers would show up in only one of them.
    AdvancedParameterMultiplierProvider copy = original;
    copy.SetMultiplier(2.0f);
    EXPECT_FLOAT_EQ(copy.parameterChangers[0].valueMultiplier, 2.0f);
    EXPECT_FLOAT_EQ(original.parameterChangers[0].valueMultiplier, 0.0f);
    original.SetMultiplier(0.5f);
    EXPECT_FLOAT_EQ(original.parameterChangers[0].valueMultiplier, 0.5f);
    EXPECT_FLOAT_EQ(copy.parameterChangers[0].valueMultiplier, 2.0f);
}

TEST_F(MultiplierProvider, IsEquivalentOnlyToAnotherProvider) {
    AdvancedParameterMultiplierProvider a, b;
    // Different tags do not matter between two providers; the class alone decides.
    b.tags = {"Different"};
    MicrobeTaggedParameterChanger tagged;
    EXPECT_TRUE(a.IsEquivalentOf(b));
    EXPECT_FALSE(a.IsEquivalentOf(tagged));
}

TEST(MicrobeParameterChangers, EquivalenceFollowsClassAndParameterOrTagSet) {
    MicrobeParameterChanger speed1, speed2, damage;
    speed1.parameter = speed2.parameter = MicrobeParameter::Speed;
    // The multipliers differ on purpose: equivalence looks at the parameter and not at the amount.
    speed1.valueMultiplier = 0.1f;
    speed2.valueMultiplier = 5.0f;
    damage.parameter = MicrobeParameter::Damage;
    MicrobeTaggedParameterChanger ab, ba, abc;
    ab.tags = {"A", "B"};
    // Order and repetition are ignored, so {"B", "A", "A"} equals {"A", "B"} as a set, while one
    // extra tag in abc breaks the match.
    ba.tags = {"B", "A", "A"};
    abc.tags = {"A", "B", "C"};
    EXPECT_TRUE(speed1.IsEquivalentOf(speed2));
    EXPECT_FALSE(speed1.IsEquivalentOf(damage));
    EXPECT_FALSE(speed1.IsEquivalentOf(ab));
    EXPECT_FALSE(ab.IsEquivalentOf(speed1));
    EXPECT_TRUE(ab.IsEquivalentOf(ba));
    EXPECT_FALSE(ab.IsEquivalentOf(abc));
}

TEST_F(MultiplierProvider, TaggedChangerOnAMicrobeWithoutOwnerChangesNothing) {
    TaggedAdvancedParameter watched{10.0f};
    watched.tags = {"A"};
    owner.Register(watched);
    // Under the creature, so that an owner looked for anywhere but on its own object is found.
    auto& lone = Make("lone", &creature.transform()).AddComponent<Zorv::Microbes::Microbe>();
    MicrobeTaggedParameterChanger changer = TaggedChanger({"A"});
    changer.valueMultiplier = 0.5f;
    changer.Do(lone);
    EXPECT_EQ(lone.GetComponent<TAPOwner>(), nullptr) << "no owner is made for it";
    EXPECT_TRUE(owner.taggedMultipliers().empty()) << "another object's owner is left alone";
    EXPECT_FLOAT_EQ(watched.Value(), 10.0f);
    // Undoing where nothing was applied must leave no trace; a stray change would spoil the exact
    // 15 below, which is 10 * (1 + 0.5).
    changer.UnDo(lone);

    changer.Do(microbe);
    EXPECT_FLOAT_EQ(watched.Value(), 15.0f) << "the owner on the microbe's own object takes the change";
    changer.UnDo(microbe);
    EXPECT_FLOAT_EQ(watched.Value(), 10.0f);
    EXPECT_TRUE(owner.taggedMultipliers().empty()) << "and gives it back whole";
}

}  // namespace
