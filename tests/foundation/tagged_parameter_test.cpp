/*
 * Checks a number made of a base and a multiplier, and an owner that adds shares to the
 * multipliers of registered parameters whose tags match. A share reaches parameters registered
 * before and after it is added, and unregistering takes back what was applied. The simple
 * parameter is tested alone first, then tag matching, copying and assignment, and then a table of
 * operation sequences. The last tests cover rounding, changed tags, destroyed parameters,
 * listeners that change the registrations, and the static helpers that look up the owner on an
 * object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/advanced_parameter.h"
#include "foundation/tagged_parameter.h"
#include "foundation/tap_owner.h"
#include "tests/support/headless.h"

namespace {

using Tags = std::vector<std::string>;

// Builds an unregistered parameter whose own multiplier is 1, so its value equals the base until
// an owner or a test changes it.
TaggedAdvancedParameter Tagged(float base, Tags tags) {
    TaggedAdvancedParameter p(base);
    p.tags = std::move(tags);
    return p;
}

TEST(AdvancedParameter, ValueIsBaseTimesMultiplierWhileEnabled) {
    AdvancedParameter p(10.0f);
    EXPECT_FLOAT_EQ(p.Value(), 10.0f);
    // The value is worked out from both parts at each change: 10 × 1.5 is 15, and with the base
    // then set to 4 it is 4 × 1.5, or 6.
    p.SetMultiplier(1.5f);
    EXPECT_FLOAT_EQ(p.Value(), 15.0f);
    p.SetBaseValue(4.0f);
    EXPECT_FLOAT_EQ(p.Value(), 6.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(p), 6.0f) << "a parameter reads as its value";
}

TEST(AdvancedParameter, DisabledMultiplierLeavesBaseAndReenablingAppliesIt) {
    AdvancedParameter p(10.0f);
    p.SetEnableMultiplier(false);
    // The multiplier set while disabled is kept, not dropped: the value stays 10 and becomes 10 ×
    // 3 on enabling.
    p.SetMultiplier(3.0f);
    EXPECT_FLOAT_EQ(p.Value(), 10.0f);
    p.SetEnableMultiplier(true);
    EXPECT_FLOAT_EQ(p.Value(), 30.0f);
}

TEST(AdvancedParameter, EverySetAnnouncesTheValueEvenWhenUnchanged) {
    AdvancedParameter p(2.0f);
    std::vector<float> seen;
    p.OnValueChanged.AddListener([&seen](float v) { seen.push_back(v); });
    p.SetMultiplier(1.0f);
    p.SetBaseValue(2.0f);
    p.SetEnableMultiplier(true);
    p.SetMultiplier(2.0f);
    // The first three sets repeat the present state and still announce 2; the last one announces 2
    // × 2. A listener therefore cannot take a call as proof of a change.
    EXPECT_EQ(seen, (std::vector<float>{2.0f, 2.0f, 2.0f, 4.0f}));
}

TEST(AdvancedParameter, FloatBecomesAParameterWithThatBaseAndValue) {
    AdvancedParameter p = 7.5f;
    EXPECT_FLOAT_EQ(p.baseValue, 7.5f);
    EXPECT_FLOAT_EQ(p.Value(), 7.5f);
    EXPECT_FLOAT_EQ(p.Multiplier(), 1.0f);
    EXPECT_TRUE(p.EnableMultiplier());
}

TEST(ValueMultiplier, MultiplierOrNullIsZeroWhenDisabled) {
    ValueMultiplier m;
    m.SetMultiplier(0.25f);
    EXPECT_FLOAT_EQ(m.GetMultiplierOrNull(), 0.25f);
    m.SetEnableMultiplier(false);
    // Disabled gives 0 here, while Value() treats a disabled multiplier as 1. The two must not be
    // swapped in a sum or a product.
    EXPECT_FLOAT_EQ(m.GetMultiplierOrNull(), 0.0f);
}

// The given list must be contained in the parameter's tags, not equal to them. An empty list thus
// matches, order and repeats do not count, and "a" differs from "A".
TEST(TaggedAdvancedParameter, CompareTagsNeedsEveryGivenTagExactly) {
    TaggedAdvancedParameter p;
    p.tags = {"A", "B"};
    struct Case {
        Tags list;
        bool expected;
    };
    for (const Case& c : std::vector<Case>{{{}, true},
                                           {{"A"}, true},
                                           {{"B", "A"}, true},
                                           {{"A", "A"}, true},
                                           {{"A", "C"}, false},
                                           {{"a"}, false},
                                           {{"A", "B", "C"}, false}}) {
        EXPECT_EQ(p.CompareTags(c.list), c.expected) << "list of " << c.list.size() << " tags";
    }
}

class TaggedMultipliers : public testsupport::HeadlessTest {
protected:
    // The owner is a component on a live object, which the helpers taking a game object or a
    // component need in order to find it.
    TAPOwner& owner = Make("creature").AddComponent<TAPOwner>();
};

TEST_F(TaggedMultipliers, ACopyIsNotTheRegisteredParameter) {
    auto original = std::make_unique<TaggedAdvancedParameter>(Tagged(1.0f, {"A"}));
    owner.Register(*original);
    TaggedAdvancedParameter copy = *original;
    // Weak() stands for the identity of one parameter. A copy has an identity of its own, so the
    // owner can tell it from the one registered.
    EXPECT_NE(original->Weak().lock(), copy.Weak().lock());
    original.reset();
    EXPECT_EQ(owner.registeredCount(), 0u) << "a living copy must not keep the original's registration";
    owner.AddMultiplier(0.5f, {"A"});
    EXPECT_FLOAT_EQ(copy.Multiplier(), 1.0f) << "the copy is registered nowhere";
}

// A parameter on {A} whose owner adds +0.5 for {A}, then assigned a new value.
class AssignedParameter : public TaggedMultipliers {
protected:
    void SetUp() override {
        // Registered first and given the share afterwards, so each test starts with base 4, own
        // multiplier 1 and an owner's share of 0.5, a value of 6.
        owner.Register(p);
        owner.AddMultiplier(0.5f, {"A"});
    }
    TaggedAdvancedParameter p = Tagged(4.0f, {"A"});
};

TEST_F(AssignedParameter, ANumberReplacesTheBaseAndKeepsTheTagsAndTheOwnersShare) {
    p = 10.0f;
    EXPECT_FLOAT_EQ(p.BaseValue(), 10.0f);
    EXPECT_FLOAT_EQ(p.Value(), 15.0f) << "own multiplier 1 plus the owner's 0.5";
    EXPECT_EQ(p.tags, (Tags{"A"})) << "a number carries no tags";
    // Assigning the number must not wipe out the 0.5 already applied; if it did, taking it back
    // here would leave a multiplier of 0.5 and a value of 5.
    owner.AddMultiplier(-0.5f, {"A"});
    EXPECT_FLOAT_EQ(p.Value(), 10.0f) << "the owner takes back exactly what it gave";
}

TEST_F(AssignedParameter, AnotherParameterGivesItsValueAndTagsAndTheOwnersShareStays) {
    TaggedAdvancedParameter other = Tagged(10.0f, {"A", "B"});
    other.SetMultiplier(2.0f);
    // Only the other's own multiplier replaces p's own: 10 × (2 + 0.5) is 25. Unregistering then
    // removes the 0.5 and leaves 10 × 2.
    p = other;
    EXPECT_FLOAT_EQ(p.Value(), 25.0f) << "the other's multiplier 2 plus the owner's 0.5";
    EXPECT_EQ(p.tags, (Tags{"A", "B"}));
    owner.UnRegister(p);
    EXPECT_FLOAT_EQ(p.Value(), 20.0f) << "unregistering leaves the assigned value";
}

TEST_F(AssignedParameter, AParameterRegisteredNowhereTakesTheFullValue) {
    TaggedAdvancedParameter shown;
    // The target has no owner, so it takes p's multiplier with the owner's share included: 4 × 1.5
    // is 6. A later share raises p alone.
    shown = p;
    EXPECT_FLOAT_EQ(shown.Value(), 6.0f);
    owner.AddMultiplier(0.5f, {"A"});
    EXPECT_FLOAT_EQ(shown.Value(), 6.0f) << "the assigned parameter is not the registered one";
}

// Shares added before registration are applied when the parameter is registered. For {A, B} both
// match, 1 + 0.5 + 0.25 = 1.75; for {A} the second asks for a tag that is missing, so 1.5 remains.
TEST_F(TaggedMultipliers, MatchingContributionsAddToTheOwnMultiplier) {
    owner.AddMultiplier(0.5f, {"A"});
    owner.AddMultiplier(0.25f, {"A", "B"});
    TaggedAdvancedParameter both(10.0f), onlyA(10.0f), none(10.0f);
    both.tags = {"A", "B"};
    onlyA.tags = {"A"};
    owner.Register(both);
    owner.Register(onlyA);
    owner.Register(none);
    EXPECT_FLOAT_EQ(both.Value(), 17.5f);
    EXPECT_FLOAT_EQ(onlyA.Value(), 15.0f);
    EXPECT_FLOAT_EQ(none.Value(), 10.0f);
}

TEST_F(TaggedMultipliers, ContributionsOnOneTagSetAddUpRatherThanCompound) {
    TaggedAdvancedParameter p = Tagged(10.0f, {"A"});
    owner.Register(p);
    owner.AddMultiplier(0.25f, {"A"});
    owner.AddMultiplier(0.25f, {"A"});
    // Adding gives 1 + 0.25 + 0.25 = 1.5, where compounding would give 1.5625. Both calls go into
    // one entry because their tag sets are the same.
    EXPECT_FLOAT_EQ(p.Multiplier(), 1.5f);
    EXPECT_EQ(owner.taggedMultipliers().size(), 1u);
}

TEST_F(TaggedMultipliers, EmptyTagSetReachesEveryParameter) {
    TaggedAdvancedParameter untagged(2.0f), tagged(2.0f);
    tagged.tags = {"X"};
    owner.Register(untagged);
    // The empty set asks for no tag, so it matches a parameter with none as well as one with some.
    // One is registered before this call and one after, to cover both paths.
    owner.AddMultiplier(1.0f, {});
    owner.Register(tagged);
    EXPECT_FLOAT_EQ(untagged.Value(), 4.0f);
    EXPECT_FLOAT_EQ(tagged.Value(), 4.0f);
}

// One parameter with base 10, own multiplier 1 and tags {A, B}, taken through a sequence.
enum class Op { Register, Unregister, AddA, RemoveA, AddAB, AddBA, AddAC, AddEmpty };

// The steps run in order on one parameter. Its final value and the number of entries left at the
// owner are checked separately, since unregistering restores the value but leaves the entries in
// place.
struct OrderCase {
    const char* name;
    std::vector<Op> steps;
    float value;
    size_t multipliersLeft;
};

// Joins the owner fixture with a parameter source, so each row runs as a test of its own with a
// new owner.
class TaggedMultiplierOrder : public TaggedMultipliers, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(TaggedMultiplierOrder, EndsAtTheSameValueWhateverTheOrder) {
    TaggedAdvancedParameter p = Tagged(10.0f, {"A", "B"});
    for (Op op : GetParam().steps) {
        switch (op) {
            case Op::Register:
                owner.Register(p);
                break;
            case Op::Unregister:
                owner.UnRegister(p);
                break;
            case Op::AddA:
                owner.AddMultiplier(0.5f, {"A"});
                break;
            case Op::RemoveA:
                owner.AddMultiplier(-0.5f, {"A"});
                break;
            case Op::AddAB:
                owner.AddMultiplier(0.25f, {"A", "B"});
                break;
            case Op::AddBA:
                // The same set as AddAB in another order, so it must add to that entry and not
                // start a second one.
                owner.AddMultiplier(0.25f, {"B", "A"});
                break;
            case Op::AddAC:
                // The parameter has no C, so this adds an entry at the owner but nothing to the
                // value.
                owner.AddMultiplier(1.0f, {"A", "C"});
                break;
            case Op::AddEmpty:
                owner.AddMultiplier(0.5f, {});
                break;
        }
    }
    EXPECT_FLOAT_EQ(p.Value(), GetParam().value);
    EXPECT_EQ(owner.taggedMultipliers().size(), GetParam().multipliersLeft);
}

using enum Op;
// Each value is 10 × (1 + the shares applied). Registering twice applies 0.5 twice, giving 20, and
// each unregistering takes one away, giving 15 and then 10. A share added after unregistering is
// missed, yet its entry still counts. Entries fall to 0 only where the sum comes back to exactly
// 0, as 0.5 - 0.5 does.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TaggedMultiplierOrder,
    ::testing::Values(
        OrderCase{"RegisterThenAdd", {Register, AddA, AddAB}, 17.5f, 2},
        OrderCase{"AddAroundRegister", {AddA, Register, AddAB}, 17.5f, 2},
        OrderCase{"AddThenRegister", {AddA, AddBA, Register}, 17.5f, 2},
        OrderCase{"SameSetInOtherOrder", {Register, AddAB, AddBA}, 15.0f, 1},
        OrderCase{"RegisterAddUnregister", {Register, AddA, AddAB, Unregister}, 10.0f, 2},
        OrderCase{"AddRegisterUnregister", {AddA, AddAB, Register, Unregister}, 10.0f, 2},
        OrderCase{"MixedThenUnregister", {AddA, Register, AddAB, Unregister}, 10.0f, 2},
        OrderCase{"AddAfterUnregisterMissesIt", {Register, AddA, Unregister, AddAB}, 10.0f, 2},
        OrderCase{"RemovedWhileRegistered", {Register, AddA, RemoveA}, 10.0f, 0},
        OrderCase{"RemovedBeforeRegistering", {AddA, RemoveA, Register}, 10.0f, 0},
        OrderCase{"RemovedAfterUnregistering", {Register, AddA, Unregister, RemoveA}, 10.0f, 0},
        OrderCase{"TagMissingFromParameter", {Register, AddAC}, 10.0f, 1},
        OrderCase{"EmptySetMatches", {AddEmpty, Register}, 15.0f, 1},
        OrderCase{"RegisteredTwiceCountsTwice", {Register, Register, AddA}, 20.0f, 1},
        OrderCase{"TwiceThenOnceOff", {Register, Register, AddA, Unregister}, 15.0f, 1},
        OrderCase{"TwiceThenBothOff", {Register, AddA, Register, Unregister, Unregister}, 10.0f, 1},
        OrderCase{"NeverRegisteredUnregister", {AddA, AddAB, Unregister}, 10.0f, 2},
        OrderCase{"SecondUnregisterChangesNothing", {Register, AddA, Unregister, Unregister}, 10.0f, 1}),
    [](const ::testing::TestParamInfo<OrderCase>& row) { return std::string(row.param.name); });

// An entry is dropped only when its sum is exactly 0. Since 0.1 and 0.2 have no exact float form,
// adding both and taking both away leaves a tiny rest, and the entry stays.
TEST_F(TaggedMultipliers, SumThatIsNotExactlyZeroKeepsTheMultiplier) {
    owner.AddMultiplier(0.1f, {"A"});
    owner.AddMultiplier(0.2f, {"A"});
    owner.AddMultiplier(-0.1f, {"A"});
    owner.AddMultiplier(-0.2f, {"A"});
    ASSERT_EQ(owner.taggedMultipliers().size(), 1u) << "a rounding residue is not exactly 0";
    float residue = owner.taggedMultipliers()[0]->multiplier;
    EXPECT_NE(residue, 0.0f);
    EXPECT_LT(std::abs(residue), 1e-6f);
}

TEST_F(TaggedMultipliers, ZeroDeltaStillCreatesAMultiplier) {
    // A new entry stays even when its sum is 0, unlike an existing one that a later call brings
    // back to 0.
    owner.AddMultiplier(0.0f, {"A"});
    EXPECT_EQ(owner.taggedMultipliers().size(), 1u);
}

TEST_F(TaggedMultipliers, ExtraTagMakesASeparateMultiplier) {
    owner.AddMultiplier(0.3f, {"A"});
    owner.AddMultiplier(0.3f, {"A", "B"});
    ASSERT_EQ(owner.taggedMultipliers().size(), 2u);
    // Entries keep the order in which they were added, so the one for {A, B} is at index 1.
    EXPECT_EQ(owner.taggedMultipliers()[1]->targetTags, (Tags{"A", "B"}));
}

TEST_F(TaggedMultipliers, UnregisteringANeverRegisteredParameterLeavesItAlone) {
    owner.AddMultiplier(0.5f, {"A"});
    TaggedAdvancedParameter stranger = Tagged(10.0f, {"A"});
    stranger.SetMultiplier(1.2f);
    // The tags match the owner's 0.5, but it was never applied here; subtracting it anyway would
    // leave 0.7 in place of 1.2.
    owner.UnRegister(stranger);
    EXPECT_FLOAT_EQ(stranger.Multiplier(), 1.2f);
    EXPECT_FLOAT_EQ(stranger.Value(), 12.0f);
}

TEST_F(TaggedMultipliers, UnregisteringTakesBackWhatWasAppliedEvenAfterTagsChanged) {
    TaggedAdvancedParameter p = Tagged(10.0f, {"A"});
    owner.Register(p);
    owner.AddMultiplier(0.5f, {"A"});
    // Matching the new tags at unregistering would find nothing to take back and leave 1.5. The
    // owner has to go by what it applied, not by the present tags.
    p.tags = {"B"};
    owner.UnRegister(p);
    EXPECT_FLOAT_EQ(p.Multiplier(), 1.0f);
}

TEST_F(TaggedMultipliers, DisabledMultiplierStillCollectsContributions) {
    TaggedAdvancedParameter p = Tagged(10.0f, {"A"});
    p.SetEnableMultiplier(false);
    owner.Register(p);
    // The share is collected while the multiplier is off and shows once it is on: 10 × 1, then 10
    // × 1.5.
    owner.AddMultiplier(0.5f, {"A"});
    EXPECT_FLOAT_EQ(p.Value(), 10.0f);
    p.SetEnableMultiplier(true);
    EXPECT_FLOAT_EQ(p.Value(), 15.0f);
}

TEST_F(TaggedMultipliers, ParameterDestroyedWhileRegisteredIsDroppedSafely) {
    auto doomed = std::make_unique<TaggedAdvancedParameter>(1.0f);
    doomed->tags = {"A"};
    TaggedAdvancedParameter survivor = Tagged(1.0f, {"A"});
    owner.Register(*doomed);
    owner.Register(survivor);
    owner.AddMultiplier(0.5f, {"A"});
    // The parameter goes without unregistering. The next share must pass over it and still reach
    // the survivor, which ends at 1 + 0.5 + 0.5 = 2, with one registration left.
    doomed.reset();
    owner.AddMultiplier(0.5f, {"A"});
    EXPECT_FLOAT_EQ(survivor.Value(), 2.0f);
    EXPECT_EQ(owner.registeredCount(), 1u);
}

TEST_F(TaggedMultipliers, ListenerThatUnregistersDuringAChangeLeavesConsistentSums) {
    TaggedAdvancedParameter first(10.0f), second(10.0f);
    first.tags = second.tags = {"A"};
    owner.Register(first);
    owner.Register(second);
    owner.AddMultiplier(0.5f, {"A"});
    // Added after the first share, so the listener runs in the middle of the second one, while the
    // owner is going through its parameters. The first ends at 10 × (1 + 0.5 + 0.5) = 20; the
    // second must return to 1, whether or not the second 0.5 had reached it.
    first.OnValueChanged.AddListener([this, &second](float) { owner.UnRegister(second); });
    owner.AddMultiplier(0.5f, {"A"});
    EXPECT_FLOAT_EQ(first.Value(), 20.0f);
    EXPECT_FLOAT_EQ(second.Multiplier(), 1.0f)
        << "the unregistered parameter must get its own multiplier back";
}

TEST_F(TaggedMultipliers, IfOwnerHelpersReachTheOwnerOnTheObject) {
    TaggedAdvancedParameter p = Tagged(10.0f, {"A"});
    TAPOwner::AddMultiplierIfOwner(&owner.gameObject(), 0.5f, {"A"});
    TAPOwner::RegisterIfOwner(&owner.gameObject(), p);
    EXPECT_FLOAT_EQ(p.Value(), 15.0f);
    // The cast selects the component overload. Any component on the object will do, here its
    // transform, as the owner is looked up on the object it belongs to.
    TAPOwner::UnRegisterIfOwner(static_cast<engine::Component*>(&owner.transform()), p);
    EXPECT_FLOAT_EQ(p.Value(), 10.0f);
    TAPOwner::RegisterIfOwner(static_cast<engine::Component*>(&owner), p);
    TAPOwner::UnRegisterIfOwner(&owner.gameObject(), p);
    EXPECT_FLOAT_EQ(p.Value(), 10.0f);
}

TEST_F(TaggedMultipliers, IfOwnerHelpersDoNothingWithoutAnOwner) {
    engine::GameObject& bare = Make("bare");
    TaggedAdvancedParameter p = Tagged(10.0f, {"A"});
    TAPOwner::AddMultiplierIfOwner(&bare, 0.5f, {"A"});
    TAPOwner::AddMultiplierIfOwner(nullptr, 0.5f, {"A"});
    TAPOwner::RegisterIfOwner(&bare, p);
    // A plain nullptr would fit both the object and the component overload, so the cast says which
    // one is meant.
    TAPOwner::RegisterIfOwner(static_cast<engine::GameObject*>(nullptr), p);
    TAPOwner::UnRegisterIfOwner(static_cast<engine::Component*>(nullptr), p);
    TAPOwner::UnRegisterIfOwner(&bare, p);
    EXPECT_FLOAT_EQ(p.Value(), 10.0f);
    // The helpers must not add an owner where there is none, nor fall back on the fixture's owner
    // on another object.
    EXPECT_EQ(bare.GetComponent<TAPOwner>(), nullptr);
    EXPECT_TRUE(owner.taggedMultipliers().empty());
}

}  // namespace
